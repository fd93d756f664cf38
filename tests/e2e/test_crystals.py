"""Free crystals through the real binary: the top bar's plus button opens the crystals panel, the
claim pays 50 crystals, and the store holds them once, after a normal quit and after a kill right
after the claim."""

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

PLUS = "Top bar/Bar/Get Crystals"
ROWS = "Panels/Crystals panel/Crystals/Rows/"
CLAIM = ROWS + "Free crystals/Claim"
AD_ROW = ROWS + "Crystals for an ad"
OPEN_AND_CLAIM = f"at 4 press {PLUS}\nat 5 press {CLAIM}\n"
FOUR_HOURS = datetime.timedelta(hours=4)


def wait_end(rows):
    """The stored end of the free crystals' wait, to the second."""
    record = json.loads(stratum_run.decode_entry(rows["savegame crystalsPanel"], KEY))
    return stratum_run.iso_time(record["freeCrystalsWaitEndTime"])


class FreeCrystalsTest(stratum_run.DataDirTest):
    def play(self, script, *args):
        """One run on the data folder with the timed presses; returns the process and the
        interface shown at its end (None when it did not end normally)."""
        ui_path = os.path.join(self.data_dir, "ui.json")
        if os.path.exists(ui_path):
            os.remove(ui_path)
        result = stratum_run.run_in(BINARY, self.data_dir, script, "--dump-ui", ui_path, *args)
        return result, stratum_run.read_json(ui_path) if os.path.exists(ui_path) else None

    def assert_claimed_once(self, started, context):
        check, rows = stratum_run.read_store(self.data_dir)
        self.assertEqual(check, "ok", context)
        self.assertEqual(stratum_run.decode_entry(rows["savegame crystals"], KEY), stratum_run.amount_text(50),
                         context)
        # The claim came five seconds of the game's clock into the run, which runs ahead of the wall.
        self.assertTrue(started + FOUR_HOURS <= wait_end(rows) <= started + FOUR_HOURS + datetime.timedelta(
            seconds=30), f"{context}: {wait_end(rows)}")

        # The next start keeps the 50 crystals and counts the wait down instead of offering them.
        state_path = os.path.join(self.data_dir, "state.json")
        result, ui = self.play(f"at 4 press {PLUS}\n", "--run-for", "6", "--dump-state", state_path)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(stratum_run.read_json(state_path)["crystals"], "50", context)
        buttons = stratum_run.buttons(ui)
        self.assertRegex(buttons[CLAIM]["text"], r"^Wait time:\n3h59m\d+s$", context)
        self.assertFalse(buttons[CLAIM]["interactable"], context)
        self.assertIn(AD_ROW, buttons, context)

    def test_a_claim_from_the_plus_button_is_in_the_store_once_after_a_quit(self):
        started = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
        result, ui = self.play(OPEN_AND_CLAIM, "--run-for", "7")
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(self.data_dir, "stratum.log"), encoding="utf-8") as f:
            self.assertNotIn("Cannot press", f.read())
        texts = stratum_run.texts(ui)
        self.assertEqual(texts["Top bar/Bar/Crystals"], "50 [Crystals]")
        self.assertRegex(texts[CLAIM + "/Label"], r"^Wait time:\n3h59m5\ds$")
        self.assert_claimed_once(started, "after a quit")

    def test_a_kill_right_after_the_claim_keeps_it_once(self):
        started = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
        result, _ = self.play(OPEN_AND_CLAIM, "--run-for", "20", "--crash-after", "5.1")
        self.assertEqual(result.returncode, -signal.SIGKILL, result.stderr)
        self.assert_claimed_once(started, "after a kill")


if __name__ == "__main__":
    unittest.main()
