"""One seed, one game: the first-session script played by the desktop build and by the browser
build (its WebAssembly under Node) ends in the same state and nearly the same picture.

Usage: test_same_game.py DESKTOP_BINARY NODE_BINARY"""

import os
import re
import sys
import unittest
from datetime import datetime

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import stratum_run  # noqa: E402

NODE_BINARY = sys.argv.pop(2) if len(sys.argv) > 2 else "build/web/game/stratum-node"
DESKTOP_BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "first_session.txt")
TIME = re.compile(r'"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(?:\.\d+)?)Z"')
# Each run's virtual clock starts at its own start; everything else must match exactly.
TIME_PLACEHOLDER = '"<time>"'
# Share of the pixels that may differ: the two builds round a few edges of the text and the
# art differently.
MOST_DIFFERENT_PIXELS = 0.03


def play(binary, folder):
    os.mkdir(folder)
    shot = os.path.join(folder, "shot.png")
    with open(SCRIPT, encoding="utf-8") as f:
        script = f.read()
    result, _, _ = stratum_run.play_in(binary, folder, script, "--seed", "7", "--run-for", "53", "--screenshot", shot)
    assert result.returncode == 0, result.stderr
    with open(os.path.join(folder, "state.json"), encoding="utf-8") as f:
        return f.read(), shot


def times(text):
    return [datetime.fromisoformat(t[:26]) for t in TIME.findall(text)]


class SameGameTest(unittest.TestCase):
    def test_first_session_ends_alike_on_the_desktop_and_in_webassembly(self):
        with stratum_run.temp_dir() as tmp:
            desktop_state, desktop_shot = play(DESKTOP_BINARY, os.path.join(tmp, "desktop"))
            web_state, web_shot = play(NODE_BINARY, os.path.join(tmp, "web"))

            self.assertEqual(TIME.sub(TIME_PLACEHOLDER, web_state), TIME.sub(TIME_PLACEHOLDER, desktop_state))
            # The times themselves stand the same distance apart in both games.
            desktop_times, web_times = times(desktop_state), times(web_state)
            self.assertTrue(desktop_times)
            offsets = [(w - d).total_seconds() for d, w in zip(desktop_times, web_times)]
            self.assertLess(max(offsets) - min(offsets), 0.002, offsets)

            width, height, desktop_channels, desktop = stratum_run.read_png(desktop_shot)
            web_width, web_height, web_channels, web = stratum_run.read_png(web_shot)
            self.assertEqual((web_width, web_height), (width, height))
            different = 0
            for y in range(height):
                a, b = desktop[y], web[y]
                for x in range(width):
                    i, j = x * desktop_channels, x * web_channels
                    if max(abs(a[i + c] - b[j + c]) for c in range(3)) > 8:
                        different += 1
            self.assertLess(different / (width * height), MOST_DIFFERENT_PIXELS, different)


if __name__ == "__main__":
    unittest.main()
