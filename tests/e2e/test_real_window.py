"""The game in a real window on a virtual X display: its name, class and icon as the desktop
sees them, a terminal left quiet, the desktop keys, and closing the window or Ctrl+Q saves and
quits.

Runs where xvfb-run is installed; the window manager's close request is sent by hand, as the
display has no window manager, and keys are typed through the XTEST extension.
"""

import ctypes
import ctypes.util
import os
import shutil
import sqlite3
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def find_window(x11, display, window, title):
    name = ctypes.c_char_p()
    if x11.XFetchName(display, window, ctypes.byref(name)) and name.value == title:
        return window
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x11.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                          ctypes.byref(count)):
        return None
    for i in range(count.value):
        found = find_window(x11, display, children[i], title)
        if found:
            return found
    return None


class XClassHint(ctypes.Structure):
    _fields_ = [("res_name", ctypes.c_char_p), ("res_class", ctypes.c_char_p)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("pad", ctypes.c_long * 32)]


def xlib():
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 4
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XGetClassHint.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XClassHint)]
    x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
    x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                       ctypes.c_long, ctypes.c_int, ctypes.c_ulong] + [ctypes.c_void_p] * 5
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    return x11


class Display:
    """The virtual display, and the game's window on it once it shows."""

    def __init__(self):
        self.x11 = xlib()
        self.display = self.x11.XOpenDisplay(None)
        self.window = None

    def find(self, title=b"Stratum"):
        for _ in range(50):
            self.window = find_window(self.x11, self.display, self.x11.XDefaultRootWindow(self.display), title)
            if self.window:
                return True
            time.sleep(0.1)
        return False

    def class_hint(self):
        hint = XClassHint()
        self.x11.XGetClassHint(self.display, self.window, ctypes.byref(hint))
        return hint.res_name, hint.res_class

    def icon_sizes(self):
        """The width and height of each picture in the window's _NET_WM_ICON."""
        kind, form, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ulong)()
        atom = self.x11.XInternAtom(self.display, b"_NET_WM_ICON", False)
        self.x11.XGetWindowProperty(self.display, self.window, atom, 0, 1 << 20, False, 0, ctypes.byref(kind),
                                    ctypes.byref(form), ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
        sizes, i = [], 0
        while i + 1 < count.value:
            sizes.append((data[i], data[i + 1]))
            i += 2 + data[i] * data[i + 1]
        return sizes

    def size(self):
        attributes = XWindowAttributes()
        self.x11.XGetWindowAttributes(self.display, self.window, ctypes.byref(attributes))
        return attributes.width, attributes.height

    def type_keys(self, *keysyms):
        """Presses the keys in order, then lets them go in reverse, as fingers on a keyboard do."""
        xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst"))
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        codes = [self.x11.XKeysymToKeycode(self.display, keysym) for keysym in keysyms]
        for code in codes:
            xtst.XTestFakeKeyEvent(self.display, code, True, 0)
        for code in reversed(codes):
            xtst.XTestFakeKeyEvent(self.display, code, False, 0)
        self.x11.XFlush(self.display)


def close_window(title):
    """Sends the window manager's close request (WM_DELETE_WINDOW) to the window named title."""
    x11 = xlib()
    display = x11.XOpenDisplay(None)
    window = find_window(x11, display, x11.XDefaultRootWindow(display), title)
    if not window:
        return False
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", False)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", False)
    x11.XSendEvent(display, window, False, 0, ctypes.byref(event))
    x11.XFlush(display)
    return True


# Set in the run of this file inside the virtual display.
IN_DISPLAY = os.environ.get("STRATUM_IN_VIRTUAL_DISPLAY") == "1"
XK_CONTROL_L, XK_Q, XK_F11 = 0xFFE3, 0x71, 0xFFC8


@unittest.skipUnless(shutil.which("xvfb-run") and not IN_DISPLAY, "needs xvfb-run")
class VirtualDisplayTest(unittest.TestCase):
    def test_the_window_tests_pass_in_a_virtual_display(self):
        env = dict(os.environ, STRATUM_IN_VIRTUAL_DISPLAY="1")
        result = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 600x1000x24", sys.executable, __file__, BINARY,
                                 "RealWindowTest"],
                                capture_output=True, text=True, timeout=180, env=env)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertTrue(result.stderr.endswith("\nOK\n"), result.stderr)


@unittest.skipUnless(IN_DISPLAY, "runs inside the virtual display")
class RealWindowTest(unittest.TestCase):
    def play_until(self, end):
        """Plays in a window with the machine's own audio (none here) until `end(display, log)` ends it;
        the game must save, quit with 0 and leave the terminal empty."""
        with stratum_run.temp_dir() as tmp:
            env = dict(os.environ)
            env.pop("SDL_VIDEODRIVER", None)
            env.pop("SDL_AUDIODRIVER", None)
            # The X and GL libraries of a real window keep memory until exit; under the sanitizer
            # build those are not ours to report (every other test checks our leaks).
            env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
            dump = os.path.join(tmp, "dump.json")
            process = subprocess.Popen([BINARY, "--data-dir", tmp, "--dump-state", dump], env=env,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            try:
                # Past the splash, into the game scene: the player's state exists once the game
                # scene's managers have been found, which the log file records. A fixed wait would
                # end the run during the splash on a busy machine.
                stratum_run.wait_for_file_text(os.path.join(tmp, "stratum.log"),
                                               "Using instance already created: Player", process=process)
                time.sleep(0.5)
                display = Display()
                self.assertTrue(display.find(), "the window was not found")
                end(display, os.path.join(tmp, "stratum.log"))
                out, err = process.communicate(timeout=30)
            finally:
                if process.poll() is None:
                    process.kill()
                    process.communicate()
            self.assertEqual(process.returncode, 0, err)
            self.assertEqual((out, err), ("", ""))
            self.assertTrue(os.path.exists(dump), "the quit handlers did not run")
            with sqlite3.connect(os.path.join(tmp, "preferences.sqlite3")) as db:
                keys = [row[0] for row in db.execute("SELECT key FROM entries")]
            self.assertIn("savegame savedAt", keys, "the quit did not commit")

    def test_closing_the_window_saves_and_quits(self):
        def close(display, log):
            self.assertTrue(close_window(b"Stratum"))

        self.play_until(close)

    def test_the_desktop_sees_its_name_and_icon_and_its_keys_work(self):
        def look_and_type(display, log):
            self.assertEqual(display.class_hint(), (b"stratum", b"stratum"))
            self.assertIn((128, 128), display.icon_sizes())
            # The display has no window manager to make the window fill the screen; the game's
            # side of it is its request, which it logs.
            for line in ("The window went full screen.", "The window left full screen."):
                display.type_keys(XK_F11)
                self.assertTrue(stratum_run.wait_for_file_text(log, line, timeout=10), line)
            display.type_keys(XK_CONTROL_L, XK_Q)

        self.play_until(look_and_type)


if __name__ == "__main__":
    unittest.main()
