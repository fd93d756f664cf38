"""Analytics through the real binary when its file cannot be written: a folder in the file's place
or a full disk drops the events with one error line, and the game plays and keeps its progress."""

import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
EVENTS = "analytics.jsonl"
# Three occasions to report: the crystals panel shown, the free crystals, the upgrades panel shown.
SCRIPT = """at 4 press Bottom buttons/Buttons/Crystals
at 5 press Panels/Crystals panel/Crystals/Rows/Free crystals/Claim
at 6 press Panels/Crystals panel/Bottom/Close
at 7 press Bottom buttons/Buttons/Upgrades
"""
ERROR = "Analytics events cannot be written to"


class AnalyticsValuesTest(unittest.TestCase):
    def test_an_event_about_money_or_crystals_carries_its_amount_and_the_wallet_after_it(self):
        with stratum_run.temp_dir() as data_dir:
            result, _, state = stratum_run.play_in(BINARY, data_dir, SCRIPT, "--run-for", "10")
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(data_dir, EVENTS), encoding="utf-8") as f:
                events = {line["event"]: line for line in map(json.loads, f)}
            claim = events["Free crystals were received"]
            self.assertEqual((claim["amount"], claim["currency"], claim["crystals"]), ("50", "Crystals", "50"))
            shown = events["Upgrades panel was shown"]
            self.assertNotIn("amount", shown)
            self.assertEqual(shown["crystals"], state["crystals"])


class AnalyticsFaultsTest(unittest.TestCase):
    def test_a_file_that_cannot_be_written_drops_events_with_one_error_line(self):
        faults = {
            "a folder in its place": lambda path: os.mkdir(path),
            "a full disk": lambda path: os.symlink("/dev/full", path),
        }
        for name, make in faults.items():
            with self.subTest(name), stratum_run.temp_dir() as data_dir:
                events = os.path.join(data_dir, EVENTS)
                make(events)
                result, _, state = stratum_run.play_in(BINARY, data_dir, SCRIPT, "--run-for", "10")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertNotIn("Cannot press", result.stderr)
                with open(os.path.join(data_dir, "stratum.log"), encoding="utf-8") as f:
                    errors = [line for line in f if " [error] " in line]
                self.assertEqual(len(errors), 1, errors)
                self.assertIn(f"{ERROR} '{events}'", errors[0])
                self.assertEqual(state["crystals"], "50", "the claim went through")

                # Mended, the next run reports again and finds the crystals it was given.
                if os.path.islink(events):
                    os.remove(events)
                else:
                    os.rmdir(events)
                result, _, state = stratum_run.play_in(BINARY, data_dir, "at 4 press Bottom buttons/Buttons/Crystals\n",
                                                       "--run-for", "6")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(state["crystals"], "50")
                with open(events, encoding="utf-8") as f:
                    self.assertEqual([json.loads(line)["event"] for line in f],
                                     ["Crystals panel was shown by bottom button"])


if __name__ == "__main__":
    unittest.main()
