"""The test panel through the real binary: hidden unless asked for, and its Delete button leaves a
store that holds what a game started afresh holds and nothing of the game before."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
KEY = stratum_run.scramble_key(BINARY)
PANEL = ("--set", "testPanel=true")
PAGE = "Test panel/Panel/Page"
# A game well past its start: a million coins, a level, five tunnels with their best drills.
PLAY = f"""at 4 press Test panel/Panel/Wallet/Money 1000000
at 4.5 press Test panel/Panel/Wallet/Level
at 5 press {PAGE}
at 5.5 press Test panel/Panel/Mine/Tunnels with best drills 5
"""
DELETE = f"at 4 press {PAGE}\nat 4.5 press {PAGE}\nat 5 press Test panel/Panel/Rules/Delete data\n"


def entries(data_dir):
    """The stored entries as text, but for the time of the last commit, which no two runs share."""
    check, rows = stratum_run.read_store(data_dir)
    assert check == "ok", check
    return {key: stratum_run.decode_entry(value, KEY) for key, value in rows.items() if key != "savegame savedAt"}


class TestPanelTest(unittest.TestCase):
    def run_game(self, data_dir, script, *args):
        result, ui, _ = stratum_run.play_in(BINARY, data_dir, script, "--seed", "3", "--run-for", "12", *args)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("Cannot press", result.stderr)
        return stratum_run.buttons(ui)

    def test_deleting_the_data_leaves_the_store_of_a_fresh_game(self):
        with stratum_run.temp_dir() as fresh, stratum_run.temp_dir() as played:
            shown = self.run_game(fresh, "")
            self.assertFalse([path for path in shown if path.startswith("Test panel")], "hidden by default")
            new_game = entries(fresh)

            self.run_game(played, PLAY, *PANEL)
            old_game = entries(played)
            self.assertIn("savegame money", old_game)
            self.assertIn('"speedLevel":14', old_game["savegame tunnels"])

            # Deleted five seconds in: the splash again, then a new game until the run ends.
            self.run_game(played, DELETE, *PANEL)
            self.assertEqual(entries(played), new_game)


if __name__ == "__main__":
    unittest.main()
