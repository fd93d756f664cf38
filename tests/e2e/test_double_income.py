"""Double income through the real binary: the display's watch-ad button shows the house ad, the ad
watched to its end banks four hours, and a kill right after it finds them in the store and on the
display of the next start."""

import datetime
import json
import os
import signal
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
KEY = stratum_run.scramble_key(BINARY)

DISPLAY = "Double income/Area/Display/"
# The ad has loaded by 7 s; shown then, it earns its reward 5 s later and is closed at 13.5 s.
WATCH = f"at 7 press {DISPLAY}Watch ad\nat 13.5 press Ad/Card/Close\n"


class DoubleIncomeTest(stratum_run.DataDirTest):
    def play(self, script, *args):
        return stratum_run.run_in(BINARY, self.data_dir, script, "--set", "adFillRate=1", *args)

    def test_an_ad_banks_four_hours_that_a_kill_right_after_it_keeps(self):
        started = datetime.datetime.now(datetime.timezone.utc)
        result = self.play(WATCH, "--run-for", "30", "--crash-after", "13.7")
        self.assertEqual(result.returncode, -signal.SIGKILL, result.stderr)

        check, rows = stratum_run.read_store(self.data_dir)
        self.assertEqual(check, "ok")
        end = stratum_run.iso_time(json.loads(stratum_run.decode_entry(rows["savegame doubleIncome"], KEY))["endTime"])
        # The ad paid 13.5 s into a run whose clock runs ahead of the wall.
        hours = datetime.timedelta(hours=4)
        self.assertTrue(started + hours <= end <= started + hours + datetime.timedelta(seconds=60), end)

        ui_path = os.path.join(self.data_dir, "ui.json")
        result = self.play("", "--run-for", "5", "--dump-ui", ui_path)
        self.assertEqual(result.returncode, 0, result.stderr)
        texts = stratum_run.texts(stratum_run.read_json(ui_path))
        self.assertRegex(texts[DISPLAY + "Time left"], r"^(4h|3h59m)$")
        self.assertEqual(texts[DISPLAY + "Multiplier"], "[Money] x2")


if __name__ == "__main__":
    unittest.main()
