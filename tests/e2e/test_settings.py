"""The settings through the real binary: the panel from the gear, kept in settings.json across runs
and a deleted game, read again at start; sounds loaded and played through the mixer."""

import glob
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"

GEAR = "Top bar/Bar/Settings"
CONTENT = "Panels/Settings panel/Settings/"


def play(data_dir, script, *args, run_for=6):
    """One run in `data_dir` with the timed presses; returns the process, the interface at exit and
    the log."""
    script_path = os.path.join(data_dir, "script.txt")
    with open(script_path, "w", encoding="utf-8") as f:
        f.write(script)
    ui_path = os.path.join(data_dir, "ui.json")
    result = stratum_run.run(BINARY, "--headless", "--fast", "--data-dir", data_dir, "--run-for", str(run_for),
                             "--script", script_path, "--dump-ui", ui_path, *args)
    with open(ui_path, encoding="utf-8") as f:
        ui = json.load(f)
    with open(os.path.join(data_dir, "stratum.log"), encoding="utf-8") as f:
        log = f.read()
    return result, ui, log


class SettingsTest(unittest.TestCase):
    def test_choices_made_in_the_panel_hold_for_the_next_runs_and_a_deleted_game(self):
        with stratum_run.temp_dir() as tmp:
            result, _, _ = play(tmp, f"at 4 press {GEAR}\nat 4.7 press {CONTENT}Scientific\n"
                                     f"at 4.9 press {CONTENT}Battery saver switch\n")
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(tmp, "settings.json"), encoding="utf-8") as f:
                stored = json.loads(json.load(f)["settings"])
            self.assertEqual(stored["numberNotation"], "scientific")
            self.assertTrue(stored["batterySaver"])

            # The saved game goes; the settings stay, and the next run writes amounts their way.
            os.remove(os.path.join(tmp, stratum_run.STORE_FILE))
            result, ui, _ = play(tmp, "", "--set", "money=1234567")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(stratum_run.texts(ui)["Top bar/Bar/Money"], "1.23e6 [Money]")

    def test_export_from_the_panel_writes_a_save_the_command_line_imports(self):
        with stratum_run.temp_dir() as tmp, stratum_run.temp_dir() as other:
            result, ui, _ = play(tmp, f"at 4 press {GEAR}\nat 4.7 press {CONTENT}Export save\n",
                                 "--set", "money=1234")
            self.assertEqual(result.returncode, 0, result.stderr)
            exported = glob.glob(os.path.join(tmp, "stratum-save-*Z.json"))
            self.assertEqual(len(exported), 1, os.listdir(tmp))
            self.assertRegex(os.path.basename(exported[0]), r"^stratum-save-\d{8}T\d{6}Z\.json$")
            self.assertEqual(stratum_run.texts(ui)[CONTENT + "About"],
                             f"The saved game was exported to {exported[0]}.")
            # The desktop has no file chooser: its imports are the command line's.
            self.assertIn(CONTENT + "Export save", stratum_run.buttons(ui))
            self.assertNotIn(CONTENT + "Import save", stratum_run.buttons(ui))
            with open(exported[0], encoding="utf-8") as f:
                self.assertEqual(json.load(f)["game"]["money"], "1234")

            result = stratum_run.run(BINARY, "--data-dir", other, "--import-save", exported[0])
            self.assertEqual(result.returncode, 0, result.stderr)
            _, state = stratum_run.dump_state(BINARY, other, "--headless", "--fast", "--run-for", "3.2")
            self.assertEqual(state["money"], "1234")

    def test_sounds_load_and_play_through_the_dummy_device(self):
        with stratum_run.temp_dir() as tmp:
            result, _, log = play(tmp, "at 4 press Top bar/Bar/Level Up\nat 4.8 press Panels/Level panel/Level/Take\n",
                                  "--set", "experience=50", run_for=8)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("Sound plays through the 'dummy' audio driver.", log)
            self.assertNotIn("cannot be loaded", log)
            self.assertNotIn("cannot be played", log)


if __name__ == "__main__":
    unittest.main()
