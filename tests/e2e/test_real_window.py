"""The game in a real window on a virtual X display: closing the window saves and quits.

Runs where xvfb-run is installed; the window manager's close request is sent by hand, as the
display has no window manager.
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


def close_window(title):
    """Sends the window manager's close request (WM_DELETE_WINDOW) to the window named title."""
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


@unittest.skipUnless(shutil.which("xvfb-run"), "needs xvfb-run")
class RealWindowTest(unittest.TestCase):
    def test_closing_the_window_saves_and_quits(self):
        if not os.environ.get("DISPLAY"):
            # Run this file again inside a virtual display.
            result = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 600x1000x24", sys.executable, __file__,
                                     BINARY], capture_output=True, text=True, timeout=120)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            return
        with stratum_run.temp_dir() as tmp:
            env = dict(os.environ)
            env.pop("SDL_VIDEODRIVER", None)
            # The X and GL libraries of a real window keep memory until exit; under the sanitizer
            # build those are not ours to report (every other test checks our leaks).
            env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
            dump = os.path.join(tmp, "dump.json")
            process = subprocess.Popen([BINARY, "--data-dir", tmp, "--dump-state", dump], env=env,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            # Past the splash, into the game scene: the player's state exists once the game
            # scene's managers have been found, which the log file records. A fixed wait would
            # close the window during the splash on a busy machine.
            stratum_run.wait_for_file_text(os.path.join(tmp, "stratum.log"), "Using instance already created: Player",
                                           process=process)
            time.sleep(0.5)
            closed = False
            for _ in range(50):
                closed = close_window(b"Stratum")
                if closed:
                    break
                time.sleep(0.1)
            self.assertTrue(closed, "the window was not found")
            _, err = process.communicate(timeout=30)
            self.assertEqual(process.returncode, 0, err)
            self.assertTrue(os.path.exists(dump), "the quit handlers did not run")
            with sqlite3.connect(os.path.join(tmp, "preferences.sqlite3")) as db:
                keys = [row[0] for row in db.execute("SELECT key FROM entries")]
            self.assertIn("savegame savedAt", keys, "the quit did not commit")


if __name__ == "__main__":
    unittest.main()
