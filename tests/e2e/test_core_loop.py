"""The heart of the game through the real binary: a new player sweeps blocks for the first coins,
hires the first drill with them and leaves it working for ten minutes."""

import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"

HIRE = "Mine/Tunnel 1/Unlocked/Worker button"
LEVEL_BUTTON = "Top bar/Bar/Level Up"
ROW = 0.165  # tunnel 1's blocks on a 540x960 screen
SWEEPS = [4 + 3 * i for i in range(6)]  # the broken blocks are back within 2.5 s
HIRED_AT = 22
PLAYED = 600
DRILL_PRICE = 25


def income_of_first_tunnel(seconds):
    """What the income estimate gives one level-0 drill in tunnel 1: passages of ten 1 s steps and
    eight blocks of one 2 s unit, each block paying a coin and a point."""
    cycles = seconds / (10 + 2.0 * 8)
    whole = math.floor(cycles)
    return whole * 8 + math.floor(8 * (cycles - whole))


def play(hire):
    script = "".join(f"at {t} swipe 0.1 {ROW} 0.97 {ROW} 0.4\n" for t in SWEEPS)
    run_for = HIRED_AT - 0.5
    if hire:
        script += f"at {HIRED_AT} press {HIRE}\n"
        run_for = HIRED_AT + PLAYED
    return stratum_run.play_script(BINARY, script, "--seed", "7", "--size", "540x960", "--run-for", str(run_for))


class CoreLoopTest(unittest.TestCase):
    def test_sweeps_pay_for_the_first_drill_which_then_earns_what_the_estimate_says(self):
        result, _, before, _ = play(hire=False)
        self.assertEqual(result.returncode, 0, result.stderr)
        swept = int(before["money"])
        self.assertGreaterEqual(swept, DRILL_PRICE, "the sweeps alone pay for the drill")
        self.assertEqual(before["experience"], before["money"], "a coin and a point a block")

        result, ui, after, log = play(hire=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("Cannot press", log)
        self.assertEqual(after["tunnels"]["tunnels"][0]["worker"], {"powerLevel": 0, "speedLevel": 0})
        earned = int(after["money"]) - (swept - DRILL_PRICE)
        estimate = income_of_first_tunnel(PLAYED)
        print(f"swept {swept}, the drill earned {earned} in {PLAYED} s, the estimate {estimate}")
        # Where in its passage the drill stands at the end decides up to a passage's eight blocks.
        self.assertLessEqual(abs(earned - estimate), 8, f"earned {earned}, estimated {estimate}")
        # The points came with the coins until the level bar was full at 50; the rest was dropped
        # and the level button waits.
        self.assertEqual(int(after["experience"]), min(50, swept + earned))
        self.assertIn(LEVEL_BUTTON, stratum_run.buttons(ui))


if __name__ == "__main__":
    unittest.main()
