"""The application loop: a paused game does not advance, and scripted quits end it cleanly."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"


def run_script(tmp, script, *args):
    path = os.path.join(tmp, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    return stratum_run.run(BINARY, "--headless", "--fast", "--verbose", "--script", path, "--data-dir", tmp,
                           *args)


class AppLoopTest(unittest.TestCase):
    def test_the_splash_waits_three_seconds_of_play_and_a_pause_holds_it(self):
        with stratum_run.temp_dir() as tmp:
            played = run_script(tmp, "at 4 quit\n")
            self.assertEqual(played.returncode, 0, played.stderr)
            self.assertIn(stratum_run.GAME_SCENE_STARTED, played.stderr)
        with stratum_run.temp_dir() as tmp:
            # Paused from 0.5 s to 2.5 s: at 4 s only 2 s of play have passed, still the splash.
            paused = run_script(tmp, "at 0.5 pause\nat 2.5 resume\nat 4 quit\n")
            self.assertEqual(paused.returncode, 0, paused.stderr)
            self.assertNotIn(stratum_run.GAME_SCENE_STARTED, paused.stderr)

    def test_quitting_while_paused_ends_cleanly(self):
        with stratum_run.temp_dir() as tmp:
            shot = os.path.join(tmp, "s.png")
            result = run_script(tmp, "at 5 pause\nat 6 quit\n", "--screenshot", shot)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertTrue(os.path.getsize(shot) > 0)


if __name__ == "__main__":
    unittest.main()
