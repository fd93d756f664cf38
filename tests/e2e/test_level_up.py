"""The level-up through the real binary: a full bar, the top bar's level button, the level panel."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"

LEVEL_BUTTON = "Top bar/Bar/Level Up"
TAKE = "Panels/Level panel/Level/Take"
CLOSE = "Panels/Level panel/Medium/Close"


def play(script, *args, run_for=9):
    """Runs the game from a bar one level full with the timed presses."""
    return stratum_run.play_script(BINARY, script, "--run-for", str(run_for), "--set", "experience=50", *args)


texts = stratum_run.texts
buttons = stratum_run.buttons


class LevelUpTest(unittest.TestCase):
    def test_taking_the_reward_adds_the_level_and_the_money(self):
        for size in ("540x960", "600x800", "450x1000"):
            with self.subTest(size=size):
                result, ui, state, log = play(f"at 4 press {LEVEL_BUTTON}\nat 5 press {TAKE}\n", "--size", size)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertNotIn("Cannot press", log)
                self.assertEqual((state["level"], state["money"]), (2, "500"))
                self.assertEqual(texts(ui)["Top bar/Bar/Level"], "LVL 2")
                self.assertEqual(texts(ui)["Top bar/Bar/Money"], "500 [Money]")
                self.assertFalse([path for path in buttons(ui) if path.startswith("Panels/")])
                self.assertNotIn(LEVEL_BUTTON, buttons(ui))  # the new level's bar starts empty
                # The second tunnel waited for level 2; now it can be bought.
                self.assertIn("Mine/Tunnel 2/Locked/Buy with money", buttons(ui))
                self.assertNotIn("Mine/Tunnel 2/Level gate/Required level", texts(ui))

    def test_the_open_panel_shows_its_level_and_reward_and_covers_the_level_button(self):
        # The second press lands on the backdrop over the level button, so the panel is not asked
        # to open again.
        result, ui, state, log = play(f"at 4 press {LEVEL_BUTTON}\nat 5 press {LEVEL_BUTTON}\n", run_for=6)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(texts(ui)["Panels/Level panel/Level/Star/Level"], "2")
        self.assertEqual(texts(ui)["Panels/Level panel/Level/Reward plate/Reward"], "500 [Money]")
        self.assertTrue(buttons(ui)[TAKE]["pressable"])
        self.assertEqual(buttons(ui)[LEVEL_BUTTON]["coveredBy"], "Panels/Level panel/Background behind panel")
        self.assertNotIn("already open", log)
        self.assertEqual((state["level"], state["money"]), (1, "0"))

    def test_closing_the_panel_keeps_the_level_and_the_full_bar(self):
        result, ui, state, _ = play(f"at 4 press {LEVEL_BUTTON}\nat 5 press {CLOSE}\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual((state["level"], state["money"], state["experience"]), (1, "0", "50"))
        self.assertTrue(buttons(ui)[LEVEL_BUTTON]["pressable"])


if __name__ == "__main__":
    unittest.main()
