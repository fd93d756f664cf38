"""The worker panel through the real binary: hire the first drill, open its panel, buy levels."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"

WORKER_BUTTON = "Mine/Tunnel 1/Unlocked/Worker button"
PANEL = "Panels/Worker panel/Worker"
SPEED_BUY = PANEL + "/Speed/Buy"
POWER_BUY = PANEL + "/Power/Buy"


def play(presses, money, run_for):
    """Runs the game from `money` with one press a line ((time, path))."""
    script = "".join(f"at {time} press {path}\n" for time, path in presses)
    return stratum_run.play_script(BINARY, script, "--run-for", str(run_for), "--set", f"money={money}")


texts = stratum_run.texts
buttons = stratum_run.buttons


class WorkerPanelTest(unittest.TestCase):
    def test_a_hired_drill_is_upgraded_from_its_panel(self):
        # Hire for 25, open the panel, one speed level for 25 and one power level for 35.
        result, ui, state, log = play([(4, WORKER_BUTTON), (5, WORKER_BUTTON), (6, SPEED_BUY), (6.5, POWER_BUY)],
                                      money=1000, run_for=7.5)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("Cannot press", log)
        # The drill works meanwhile: each block of tunnel 1 pays a coin and a point of experience.
        self.assertEqual(int(state["money"]) - int(state["experience"]), 915)
        self.assertEqual(state["tunnels"]["tunnels"][0]["worker"], {"powerLevel": 1, "speedLevel": 1})
        shown = texts(ui)
        self.assertEqual(shown[PANEL + "/Floor"], "Floor 1")
        self.assertEqual((shown[PANEL + "/Speed/Current"], shown[PANEL + "/Speed/Gain"]), ("9.5s", "-0.5s"))
        self.assertEqual((shown[PANEL + "/Power/Current"], shown[PANEL + "/Power/Gain"]), ("15.2s", "-0.8s"))
        self.assertEqual(buttons(ui)[SPEED_BUY]["text"], "50 [Money]")
        self.assertEqual(buttons(ui)[POWER_BUY]["text"], "70 [Money]")
        self.assertTrue(buttons(ui)[SPEED_BUY]["pressable"])
        self.assertEqual(buttons(ui)[WORKER_BUTTON]["coveredBy"], "Panels/Worker panel/Background behind panel")

    def test_speed_stops_at_max_and_the_backdrop_closes_the_panel(self):
        presses = [(4, WORKER_BUTTON), (4.5, WORKER_BUTTON)] + [(5 + i / 10, SPEED_BUY) for i in range(15)]
        result, ui, state, log = play(presses, money=1_000_000, run_for=7)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(state["tunnels"]["tunnels"][0]["worker"]["speedLevel"], 14)
        # The hire and fourteen levels: 25 + 25 × (2^14 − 1).
        self.assertEqual(int(state["money"]) - int(state["experience"]), 1_000_000 - 25 - 25 * (2 ** 14 - 1))
        self.assertEqual(buttons(ui)[SPEED_BUY]["text"], "MAX")
        self.assertFalse(buttons(ui)[SPEED_BUY]["pressable"])
        self.assertEqual(texts(ui)[PANEL + "/Speed/Current"], "3.0s")
        self.assertEqual(texts(ui).get(PANEL + "/Speed/Gain", ""), "")

        result, ui, _, _ = play([(4, WORKER_BUTTON), (4.5, WORKER_BUTTON), (5.5, "Mine controls/Move buttons/Move up")],
                                money=100, run_for=6.5)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertFalse([path for path in buttons(ui) if path.startswith("Panels/")])


if __name__ == "__main__":
    unittest.main()
