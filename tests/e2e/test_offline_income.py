"""Offline income through the real binary: a game played with one drill and started again an hour
later offers the hour's income; the house ad, counting its seconds in real time, doubles the money
once, the experience comes once however often the ad is closed early, and a kill right after the
reward finds it in the store once."""

import base64
import json
import os
import re
import signal
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
KEY = stratum_run.scramble_key(BINARY)

PANEL = "Panels/Offline income panel/Offline income/"
DOUBLE_IT = PANEL + "Double it"
CLOSE_AD = "Ad/Card/Close"
# The first ad loads a second after the game scene starts (after the splash's three seconds); each
# ad takes three seconds to earn its reward.
ADS = ["--set", "adFillRate=1", "--set", "adLoadSeconds=1", "--set", "adWatchSeconds=3", "--seed", "1"]
OFFER = re.compile(r"Offline income: (\d+) s away offer (\d+) money and (\d+) experience\.")
# What the drill mines in the seconds a run lasts: far less than an offer, so paying one twice
# cannot hide in it.
MINED_MEANWHILE = 30


class OfflineIncomeTest(stratum_run.DataDirTest):
    def run_game(self, script, *args, fast=False):
        """One run on the data folder; the process and the run's log."""
        log_path = os.path.join(self.data_dir, "stratum.log")
        if os.path.exists(log_path):
            os.remove(log_path)
        result = stratum_run.run_in(BINARY, self.data_dir, script, *args, fast=fast)
        with open(log_path, encoding="utf-8") as f:
            return result, f.read()

    def state(self, *args, script="", fast=True):
        """A run that ends normally, with the player's state at its end and its log."""
        path = os.path.join(self.data_dir, "state.json")
        result, log = self.run_game(script, "--dump-state", path, *args, fast=fast)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(path, encoding="utf-8") as f:
            dump = json.load(f)
        return int(dump["money"]), int(dump["experience"]), log

    def play_with_a_drill(self):
        """The first run: a drill in the first tunnel, at a level whose bar holds an hour's
        experience; returns its money and experience at the quit."""
        money, experience, _ = self.state("--set", "workers=1", "--set", "level=7", "--run-for", "5")
        return money, experience

    def offer(self, log):
        found = OFFER.findall(log)
        self.assertEqual(len(found), 1, log)
        seconds, money, experience = (int(v) for v in found[0])
        return seconds, money, experience

    def test_an_hour_later_the_ad_doubles_the_offer_and_the_experience_comes_once(self):
        money, experience = self.play_with_a_drill()
        # The first ad closed early, the second watched to the end, the card's close pressed after
        # its countdown: all in real time.
        script = (f"at 5 press {DOUBLE_IT}\nat 6 press {CLOSE_AD}\n"
                  f"at 8 press {DOUBLE_IT}\nat 12.5 press {CLOSE_AD}\nat 14 quit\n")
        ui_path = os.path.join(self.data_dir, "ui.json")
        after_money, after_experience, log = self.state("--utc-offset", "3600", "--dump-ui", ui_path, *ADS,
                                                        script=script, fast=False)
        seconds, offered, gained = self.offer(log)
        self.assertTrue(3590 <= seconds <= 3610, seconds)
        # One drill breaks blocks worth a coin and a point each: half the money is offered.
        self.assertEqual(offered, gained // 2)
        self.assertGreater(offered, 500)
        self.assertEqual(log.count("Ads: the ad was closed before its end; no reward."), 1, log)
        self.assertEqual(log.count("Ads: the ad was watched to the end; granting the reward."), 1, log)
        self.assertNotIn("Cannot press", log)

        self.assertTrue(0 <= after_money - money - 2 * offered <= MINED_MEANWHILE, (money, after_money, offered))
        self.assertTrue(0 <= after_experience - experience - gained <= MINED_MEANWHILE,
                        (experience, after_experience, gained))
        with open(ui_path, encoding="utf-8") as f:
            self.assertFalse([b for b in json.load(f)["buttons"] if b["path"].startswith(PANEL)])
        with open(os.path.join(self.data_dir, "analytics.jsonl"), encoding="utf-8") as f:
            events = [json.loads(line)["event"] for line in f]
        self.assertEqual(events.count("Ad was seeen: Offline Income"), 1)

    def test_a_kill_right_after_the_reward_keeps_it_once(self):
        money, _ = self.play_with_a_drill()
        # Shown at 5, earned at 8, closed at 9; the battery dies a moment later.
        result, log = self.run_game(f"at 5 press {DOUBLE_IT}\nat 9 press {CLOSE_AD}\n", "--utc-offset", "3600",
                                    "--crash-after", "9.3", *ADS)
        self.assertEqual(result.returncode, -signal.SIGKILL, result.stderr)
        self.assertIn("Ads: the ad was watched to the end; granting the reward.", log)
        _, offered, _ = self.offer(log)

        check, rows = stratum_run.read_store(self.data_dir)
        self.assertEqual(check, "ok")
        stored = int.from_bytes(base64.b64decode(stratum_run.decode_entry(rows["savegame money"], KEY)), "big")
        self.assertTrue(0 <= stored - money - 2 * offered <= MINED_MEANWHILE, (money, stored, offered))

        # The next start, on the same clock, keeps it and offers only the moments since the reward,
        # not the hour again.
        after, _, log = self.state("--utc-offset", "3600", "--run-for", "4")
        seconds, _, _ = self.offer(log)
        self.assertLess(seconds, 60)
        self.assertTrue(0 <= after - stored <= MINED_MEANWHILE, (stored, after))


if __name__ == "__main__":
    unittest.main()
