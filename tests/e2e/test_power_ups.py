"""Power-ups through the real binary: an offer waited for on its own clock (the seed fixes when and
where it comes up), tapped and taken, with the blocks swept meanwhile paying double; and a boost
running when the game quits, found on its bar at the next start."""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"

# A new game has one open tunnel, so an offer can only come up there.
OFFER = "Mine/Tunnel 1/Unlocked/Power up/Use"
TAKE = "Panels/Power up panel/Power up/Take"
BAR = "Power-up bar/Time left bar/Time left"
ROW = 0.165  # tunnel 1's blocks on a 540x960 screen
SWEEP = f"swipe 0.05 {ROW} 0.97 {ROW} 0.3"
SEED = "11"
MORE_MONEY = ("--seed", SEED, "--set", "powerUpKind=MoreMoney")


def offer_shown(at):
    """Whether the seeded game shows its first offer `at` seconds into the run."""
    result, ui, _, _ = stratum_run.play_script(BINARY, "", "--run-for", str(at), *MORE_MONEY)
    assert result.returncode == 0, result.stderr
    return OFFER in stratum_run.buttons(ui)


def seconds_left(bar_text):
    match = re.fullmatch(r"More Money: (\d+)s", bar_text)
    assert match, bar_text
    return int(match.group(1))


class PowerUpsTest(unittest.TestCase):
    def test_the_first_offer_taken_doubles_what_swept_blocks_pay(self):
        # The game starts 3 s in, after the splash; its first offer comes up 40 to 120 s later and
        # stays 40 s, so it is on screen at 83 s or else at 123 s.
        at = next((t for t in (83, 123) if offer_shown(t)), None)
        self.assertIsNotNone(at, "no offer on screen at 83 s nor at 123 s")
        script = (f"at {at} press {OFFER}\nat {at + 1} press {TAKE}\n"
                  f"at {at + 2} {SWEEP}\nat {at + 4.5} {SWEEP}\nat {at + 5} quit\n")
        result, ui, state, log = stratum_run.play_script(BINARY, script, *MORE_MONEY)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("Cannot press", result.stderr)
        self.assertIn("A power-up is on offer in tunnel 1: More Money.", log)
        self.assertIn(seconds_left(stratum_run.texts(ui)[BAR]), (26, 27), "30 s taken 4 s before the end")
        # Every block broken paid 2 coins and 1 point of experience.
        broken = int(state["experience"])
        self.assertGreater(broken, 8, "both sweeps broke blocks")
        self.assertEqual(int(state["money"]), 2 * broken)
        paid = {t["text"] for t in ui["texts"] if "/Canvas/" in t["path"] and "[Money]" in t["text"]}
        self.assertEqual(paid, {"2 [Money]"})

    def test_an_offer_on_a_block_under_the_hire_button_is_in_front_of_it(self):
        # A new game has no drill yet, so its hire button stands over the middle blocks; this seed
        # puts the offer on one of them. Tapping it opens the panel, and nothing is hired.
        script = f"at 4.5 press {OFFER}\nat 5.5 quit\n"
        result, ui, state, _ = stratum_run.play_script(
            BINARY, script, "--seed", "5", "--set", "showPowerUp=1", "--set", "money=100")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(TAKE, stratum_run.buttons(ui))
        self.assertEqual(int(state["money"]), 100)

    def test_a_boost_running_at_quit_runs_its_stored_seconds_again_a_day_later(self):
        with stratum_run.temp_dir() as tmp:
            def run(script, *args):
                result, ui, state = stratum_run.play_in(BINARY, tmp, script, *args)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertNotIn("Cannot press", result.stderr)
                return ui, state

            # The test panel's offer, a second into play; taken at 5 s and quit ten seconds on. Seeded,
            # so that it does not come up on a block under the first drill's price.
            ui, state = run(f"at 5 press {OFFER}\nat 6 press {TAKE}\nat 16 quit\n",
                            "--set", "showPowerUp=1", "--set", "powerUpKind=MoreMoney", "--seed", SEED)
            self.assertEqual(state["powerUps"]["lastType"], 3)
            stored = state["powerUps"]["timeLeft"]
            self.assertAlmostEqual(stored, 20, delta=0.1)

            ui, state = run("at 8 quit\n", "--utc-offset", "86400")
            # Resumed as the game started after the splash, and run on since.
            left = state["powerUps"]["timeLeft"]
            self.assertAlmostEqual(left, stored - 5, delta=0.5)
            self.assertIn(seconds_left(stratum_run.texts(ui)[BAR]), (int(left), int(left) + 1))


if __name__ == "__main__":
    unittest.main()
