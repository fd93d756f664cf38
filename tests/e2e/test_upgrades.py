"""The upgrades panel through the real binary: opened with its bottom button, one level of the
player's power bought and the panel closed by script, the stronger sweeps tried on the blocks, then
read back from the state dump and the interface dump."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"

OPEN = "Bottom buttons/Buttons/Upgrades"
ROWS = "Panels/Upgrades panel/Upgrades/List/Content/"
POWER = ROWS + "Players Power Of Destroying Blocks/Buy"
CLOSE = "Panels/Upgrades panel/Bottom/Close"
ROW = 0.165  # tunnel 1's blocks on a 540x960 screen
SWEEP = f"swipe 0.1 {ROW} 0.97 {ROW} 0.3"


class UpgradesPanelTest(unittest.TestCase):
    def test_buying_the_players_power_takes_its_price_and_keeps_the_level(self):
        # The game scene starts after the three seconds of the splash.
        # Two sweeps over tunnel 1 once the panel has gone, the second before any broken block is
        # back. With the bigger chances about half of the blocks start as super blocks, which need
        # 15 or 25 units: two sweeps of the new power leave them at 3 units, where two of the old
        # would leave 2.
        script = (f"at 4 press {OPEN}\nat 5 press {POWER}\nat 5.5 press {CLOSE}\n"
                  f"at 6.5 {SWEEP}\nat 6.9 {SWEEP}\nat 7.5 quit\n")
        with stratum_run.temp_dir() as tmp:
            result, ui, state = stratum_run.play_in(BINARY, tmp, script, "--seed", "7", "--set", "money=1000",
                                                    "--set", "chancesAreBiggerForSuperBlock=true")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertNotIn("Cannot press", result.stderr)
            self.assertEqual(state["upgrades"]["upgrades"][0], {"type": 0, "level": 1})
            progress = [t["text"] for t in ui["texts"]
                        if t["path"].startswith("Mine/Tunnel 1/") and t["path"].endswith("/Work progress")
                        and t["text"]]
            self.assertTrue(progress, "some super blocks took the sweeps")
            self.assertEqual({p.split("/")[0] for p in progress}, {"3"}, progress)
            self.assertTrue({p.split("/")[1] for p in progress} <= {"15", "25"}, progress)
            # 300 for the level; every normal block the sweeps broke paid its coin.
            broken = int(state["money"]) - 700
            self.assertGreater(broken, 0)
            self.assertEqual(int(state["experience"]), broken)
            self.assertEqual([u["level"] for u in state["upgrades"]["upgrades"][1:]], [0] * 5)
            # Closed: the rows are gone and the bottom button is back.
            paths = [b["path"] for b in ui["buttons"]]
            self.assertFalse([p for p in paths if p.startswith(ROWS)])
            self.assertIn(OPEN, paths)

            # The next run reads the level back and prices the next one.
            result, ui, state = stratum_run.play_in(BINARY, tmp, f"at 4 press {OPEN}\nat 5.5 quit\n")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(state["upgrades"]["upgrades"][0]["level"], 1)
            buttons, texts = stratum_run.buttons(ui), stratum_run.texts(ui)
            self.assertEqual(texts[POWER + "/Price"], "510 [Money]")
            self.assertTrue(buttons[POWER]["pressable"], "700 pays for 510")
            self.assertEqual(texts[ROWS + "Players Power Of Destroying Blocks/Value"], "1.5")
            # Every row is its own, under its upgrade's name.
            names = [t for p, t in texts.items() if p.startswith(ROWS) and p.endswith("/Name")]
            self.assertEqual(len(names), len(set(names)))
            self.assertIn("Better Blocks", names)


if __name__ == "__main__":
    unittest.main()
