"""Rewarded ads and the banner through the real binary, on this build's own ad network: the banner
loads at the bottom, the ad card counts its seconds down in real time and pays only when watched to
the end, and a network that never fills changes nothing but the missing ads."""

import json
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"

CLOSE = "Ad/Card/Close"
REWARD = "Test ad: the reward was granted."
# The game scene starts after the three seconds of the splash; the test ad asks as soon as the
# first ad has loaded, one second later.
FAST_ADS = ["--set", "showAdAfter=0", "--set", "adLoadSeconds=1", "--set", "adFillRate=1"]


def play(tmp, script, *args, fast=True):
    path = os.path.join(tmp, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    flags = ["--headless", "--fast"] if fast else ["--headless"]
    result = stratum_run.run(BINARY, *flags, "--script", path, "--data-dir", tmp, "--seed", "1", *args)
    with open(os.path.join(tmp, "stratum.log"), encoding="utf-8") as f:
        return result, f.read()


class AdsTest(unittest.TestCase):
    def test_the_banner_loads_and_a_watched_ad_pays_once_after_its_real_seconds(self):
        with stratum_run.temp_dir() as tmp:
            # Shown at about 4 s, earned at about 7 s, closed at 8.5 s.
            started = time.monotonic()
            result, log = play(tmp, "at 8.5 press %s\nat 9.5 quit\n" % CLOSE, *FAST_ADS,
                               "--set", "adWatchSeconds=3", fast=False)
            elapsed = time.monotonic() - started
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("Ads: the banner has loaded, 75 px high.", log)
            self.assertIn("Test ad: showing a rewarded ad.", log)
            self.assertIn("Ads: the player earned the reward.", log)
            self.assertEqual(log.count(REWARD), 1, log)
            # Without --fast a headless run keeps to the wall clock, countdown included.
            self.assertGreaterEqual(elapsed, 9)

    def test_the_card_covers_the_screen_and_counts_down_over_the_banner(self):
        with stratum_run.temp_dir() as tmp:
            ui = os.path.join(tmp, "ui.json")
            # Shown at about 4 s with 5 s to watch: about 1.5 s are left at 7.5 s.
            result, _ = play(tmp, "at 7.5 quit\n", *FAST_ADS, "--dump-ui", ui)
            self.assertEqual(result.returncode, 0, result.stderr)
            dump = stratum_run.read_json(ui)
            buttons, texts = stratum_run.buttons(dump), stratum_run.texts(dump)
            self.assertEqual(texts["Ad/Card/Countdown/Label"], "Reward in 2 s")
            self.assertTrue(buttons[CLOSE]["pressable"])
            # The banner, the standard 150 of 1920 units at the very bottom, lies under the card.
            banner = buttons["Banner/House banner/Plank"]
            self.assertAlmostEqual(banner["rect"]["height"], 150 / 1920, places=3)
            self.assertAlmostEqual(banner["rect"]["y"] + banner["rect"]["height"], 1, places=3)
            self.assertEqual(banner["coveredBy"], "Ad/Card/Backdrop")

    def test_an_ad_closed_before_its_end_pays_nothing(self):
        with stratum_run.temp_dir() as tmp:
            result, log = play(tmp, "at 6 press %s\nat 20 quit\n" % CLOSE, *FAST_ADS,
                               "--set", "adWatchSeconds=5")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("Ads: the ad was closed before its end; no reward.", log)
            self.assertNotIn("the player earned the reward", log)
            self.assertNotIn(REWARD, log)

    def test_the_level_panel_doubles_its_reward_only_for_an_ad_watched_to_the_end(self):
        # A full level bar shows the level button at once; the first ad has loaded 2 s into play.
        opening = "at 4 press Top bar/Bar/Level Up\nat 6 press Panels/Level panel/Level/%s\n"
        money = {}
        for name, script in [("taken", opening % "Take"),
                             ("watched", opening % "Double it" + "at 12 press %s\n" % CLOSE),
                             ("closed early", opening % "Double it" + "at 8 press %s\n" % CLOSE)]:
            with stratum_run.temp_dir() as tmp:
                state = os.path.join(tmp, "state.json")
                result, _ = play(tmp, script + "at 14 quit\n", "--set", "experience=1000000",
                                 "--set", "adFillRate=1", "--dump-state", state)
                self.assertEqual(result.returncode, 0, result.stderr)
                with open(state, encoding="utf-8") as f:
                    dump = json.load(f)
                money[name] = (int(dump["money"]), dump["level"])
        self.assertGreater(money["taken"][0], 0)
        self.assertEqual(money["taken"][1], 2)
        self.assertEqual(money["watched"], (2 * money["taken"][0], 2))
        self.assertEqual(money["closed early"], (0, 1))

    def test_quitting_over_a_watched_ad_pays_it_once_and_over_an_unfinished_one_nothing(self):
        # The double-income ad shows at 7 s and earns its reward 5 s later; the game quits before
        # the ad is closed.
        opening = "at 5 press Tutorial/Skip\nat 7 press Double income/Area/Display/Watch ad\n"
        for quit_at, banked in [(13, True), (10, False)]:
            with self.subTest(quit_at=quit_at), stratum_run.temp_dir() as tmp:
                result, _ = play(tmp, opening + "at %d quit\n" % quit_at, "--set", "adFillRate=1")
                self.assertEqual(result.returncode, 0, result.stderr)
                # What the next start finds in the store.
                state = os.path.join(tmp, "state.json")
                result, _ = play(tmp, "", "--run-for", "4", "--dump-state", state)
                self.assertEqual(result.returncode, 0, result.stderr)
                with open(state, encoding="utf-8") as f:
                    end = json.load(f)["doubleIncome"]["endTime"]
                self.assertEqual(not end.startswith("0001-"), banked, end)

    def test_a_network_that_never_fills_leaves_the_game_running(self):
        with stratum_run.temp_dir() as tmp:
            result, log = play(tmp, "at 300 quit\n", "--set", "showAdAfter=0", "--set", "adFillRate=0",
                               "--set", "adLoadSeconds=0")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertNotIn("Ads: showing", log)
            self.assertNotIn("banner has loaded", log)
            # The banner is asked for again after 1, 2, 4 ... up to 60 s, not every frame.
            self.assertLessEqual(log.count("the banner failed to load"), 10, log)
            # Rewarded loads keep failing once a second; the log says so once.
            self.assertEqual(log.count("a rewarded ad failed to load"), 1, log)


if __name__ == "__main__":
    unittest.main()
