"""The top bar and the flying coins through the real binary, on every screen shape.

Set STRATUM_SHOTS to a folder to keep the screenshots for a look."""

import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
KEY = stratum_run.scramble_key(BINARY)
SHAPES = {"4x3": "600x800", "16x9": "540x960", "20x9": "450x1000", "21x9": "540x1260"}


def seed_wallet(data_dir):
    """A player at level 7 with the bar full, so the level button shows too."""
    stratum_run.write_entries(data_dir, {
        "money": stratum_run.amount_text(12_534_000),
        "crystals": stratum_run.amount_text(48),
        "experience": stratum_run.amount_text(3200),
        "level": "7",
        "savedAt": "01/01/2020 00:00:00",
    }, KEY)


def gold_pixels_below_the_bar(path):
    width, height, channels, rows = stratum_run.read_png(path)
    count = 0
    for row in rows[height // 6:]:
        for x in range(0, width * channels, channels):
            r, g, b = row[x], row[x + 1], row[x + 2]
            count += r > 200 and g > 150 and b < 140 and r > g > b
    return count


class TopBarTest(unittest.TestCase):
    def run_game(self, data_dir, size, shot, *extra, run_for="4"):
        result = stratum_run.run(BINARY, "--headless", "--fast", "--run-for", run_for, "--size", size,
                                 "--seed", "7", "--data-dir", data_dir, "--screenshot", shot, *extra)
        self.assertEqual(result.returncode, 0, result.stderr)
        if os.environ.get("STRATUM_SHOTS"):
            os.makedirs(os.environ["STRATUM_SHOTS"], exist_ok=True)
            shutil.copy(shot, os.environ["STRATUM_SHOTS"])
        return result

    def test_the_top_bar_draws_on_every_screen_shape(self):
        for name, size in SHAPES.items():
            with self.subTest(shape=name), stratum_run.temp_dir() as tmp:
                seed_wallet(tmp)
                shot = os.path.join(tmp, "top-bar-" + name + ".png")
                result = self.run_game(tmp, size, shot)
                self.assertNotIn("[error]", result.stderr)
                width, height = (int(v) for v in size.split("x"))
                self.assertEqual(stratum_run.read_png(shot)[:2], (width, height))

    def test_a_stream_asked_for_on_the_command_line_flies_over_the_mine(self):
        with stratum_run.temp_dir() as tmp:
            counts = {}
            for kind in ("", "Money"):
                data_dir = os.path.join(tmp, kind or "none")
                os.makedirs(data_dir)
                seed_wallet(data_dir)
                shot = os.path.join(tmp, "coin-stream.png" if kind else "no-stream.png")
                extra = ("--set", "paymentStream=" + kind) if kind else ()
                result = self.run_game(data_dir, "270x480", shot, *extra, run_for="3.45")
                self.assertNotIn("[error]", result.stderr)
                counts[kind] = gold_pixels_below_the_bar(shot)
            # Fourteen or so coins, some sixty gold pixels each at this size, are in the air.
            self.assertGreater(counts["Money"] - counts[""], 400, counts)

    def test_an_unknown_stream_is_reported_and_the_game_plays_on(self):
        with stratum_run.temp_dir() as tmp:
            result = self.run_game(tmp, "108x192", os.path.join(tmp, "s.png"), "--set", "paymentStream=Gold",
                                   run_for="3.5")
            self.assertIn("[error]", result.stderr)
            self.assertIn("paymentStream", result.stderr)


if __name__ == "__main__":
    unittest.main()
