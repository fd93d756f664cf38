"""The interface as data: --dump-ui of what the game shows, and scripts pressing buttons by path."""

import json
import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"

# The splash's title: 1000 × 300 canvas units, 220 above the middle of a canvas 1080 units wide.
TITLE_WIDTH, TITLE_HEIGHT, TITLE_RISE = 1000 / 1080, 300 / 1080, 220 / 1080


def dump_ui(*args, window=False):
    """Runs the game, returns (process, interface dump or None)."""
    with stratum_run.temp_dir() as tmp:
        path = os.path.join(tmp, "ui.json")
        command = [BINARY, "--data-dir", tmp, "--dump-ui", path, *args]
        if window:
            env = {k: v for k, v in os.environ.items() if k != "SDL_VIDEODRIVER"}
            env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"  # the X libraries' own
            result = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 800x1000x24", *command],
                                    capture_output=True, text=True, timeout=120, env=env)
        else:
            result = stratum_run.run(BINARY, *command[1:])
        dump = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                dump = json.load(f)
        return result, dump


def texts(dump):
    return {t["path"]: t for t in dump["texts"]}


class UiDumpTest(unittest.TestCase):
    def assertTitleAt(self, dump, width, height):
        self.assertEqual(dump["screen"], {"width": width, "height": height})
        title = texts(dump)["Canvas/Title"]
        self.assertEqual((title["text"], title["richText"]), ("Stratum", "Stratum"))
        rect = title["rect"]
        # Screen canvases are as wide as the screen; heights follow the screen's shape.
        scale = width / height
        self.assertAlmostEqual(rect["x"], (1 - TITLE_WIDTH) / 2, places=3)
        self.assertAlmostEqual(rect["width"], TITLE_WIDTH, places=3)
        self.assertAlmostEqual(rect["height"], TITLE_HEIGHT * scale, places=3)
        self.assertAlmostEqual(rect["y"] + rect["height"] / 2, 0.5 - TITLE_RISE * scale, places=3)

    def test_the_splash_shows_its_title_and_tagline_at_every_shape(self):
        for width, height in ((540, 960), (600, 800), (450, 1000)):
            with self.subTest(size=(width, height)):
                result, dump = dump_ui("--headless", "--fast", "--run-for", "1", "--size", f"{width}x{height}")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTitleAt(dump, width, height)
                tagline = texts(dump)["Canvas/Tagline"]
                self.assertEqual(tagline["text"], "dig deeper, get richer")
                self.assertGreater(tagline["rect"]["y"], texts(dump)["Canvas/Title"]["rect"]["y"])
                self.assertEqual(dump["buttons"], [])

    def test_the_game_scene_replaces_the_splash(self):
        result, dump = dump_ui("--headless", "--fast", "--run-for", "5")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("Canvas/Title", texts(dump))
        for widget in dump["buttons"] + dump["texts"]:
            rect = widget["rect"]
            self.assertTrue(0 <= rect["x"] and rect["x"] + rect["width"] <= 1.0001, widget)
            self.assertTrue(0 <= rect["y"] and rect["y"] + rect["height"] <= 1.0001, widget)

    def test_pressing_what_is_not_a_shown_button_is_an_error_line_and_the_run_goes_on(self):
        with stratum_run.temp_dir() as tmp:
            script = os.path.join(tmp, "script.txt")
            with open(script, "w", encoding="utf-8") as f:
                f.write("at 0.5 press Canvas/Title\nat 4 press Mine/Tunnel 9/Canvas/Locked/Buy with money\n")
            result, dump = dump_ui("--headless", "--fast", "--run-for", "5", "--script", script)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Cannot press 'Canvas/Title' at 0.5 s: no button on the screen has this path.", result.stderr)
        self.assertIn("Cannot press 'Mine/Tunnel 9/Canvas/Locked/Buy with money' at 4 s: no button on the screen "
                      "has this path.", result.stderr)
        self.assertIsNotNone(dump)

    def test_a_dump_that_cannot_be_written_fails_the_run(self):
        with stratum_run.temp_dir() as tmp:
            result = stratum_run.run(BINARY, "--headless", "--fast", "--run-for", "1", "--data-dir", tmp,
                                     "--dump-ui", os.path.join(tmp, "missing", "ui.json"))
        self.assertEqual(result.returncode, 1)
        self.assertIn("does not exist", result.stderr)

    def test_help_tells_of_both(self):
        result = stratum_run.run(BINARY, "--help")
        self.assertIn("--dump-ui", result.stdout)
        self.assertIn("at T press PATH", result.stdout)

    @unittest.skipUnless(shutil.which("xvfb-run"), "needs xvfb-run")
    def test_a_real_window_dumps_the_same_interface(self):
        result, dump = dump_ui("--run-for", "1", "--size", "600x800", window=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTitleAt(dump, 600, 800)


if __name__ == "__main__":
    unittest.main()
