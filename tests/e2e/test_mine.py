"""The mine through the real binary: a locked tunnel's buy button pressed by its path, the state it
leaves in --dump-state and the faces --dump-ui shows, across a restart with the clock moved on."""

import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
BUY = "Mine/Tunnel 2/Locked/Buy with money"


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


class MineTest(unittest.TestCase):
    def play(self, data_dir, *args, script=None, run_for="6"):
        """Runs the game headless; returns (state dump, interface dump)."""
        state, ui = os.path.join(data_dir, "state.json"), os.path.join(data_dir, "ui.json")
        extra = []
        if script:
            path = os.path.join(data_dir, "script.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write(script)
            extra = ["--script", path]
        result = stratum_run.run(BINARY, "--headless", "--fast", "--run-for", run_for, "--data-dir", data_dir,
                                 "--dump-state", state, "--dump-ui", ui, *extra, *args)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("[error]", result.stderr)
        return read_json(state), read_json(ui)

    @staticmethod
    def states(state):
        return [tunnel["state"] for tunnel in state["tunnels"]["tunnels"]]

    @staticmethod
    def buttons(ui):
        return {button["path"]: button for button in ui["buttons"]}

    @staticmethod
    def texts(ui):
        return {text["path"]: text["text"] for text in ui["texts"]}

    def test_an_affordable_tunnel_is_bought_by_its_button_and_opens_after_the_clock_moved_on(self):
        with stratum_run.temp_dir() as tmp:
            state, ui = self.play(tmp, "--set", "level=2", "--set", "money=150", script=f"at 4 press {BUY}\n")
            self.assertEqual(state["money"], "50")
            self.assertEqual(self.states(state), [0, 1])
            self.assertNotIn(BUY, self.buttons(ui))
            # Bought at 4 s; the countdown last ticked a second later, with 9 of its 10 seconds left.
            self.assertEqual(self.texts(ui)["Mine/Tunnel 2/Unlocking/Time left"], "9s")

            # A minute later the wait is over: the tunnel opens right after the start.
            state, ui = self.play(tmp, "--utc-offset", "60", run_for="4")
            self.assertEqual(self.states(state), [0, 0, 2])
            self.assertEqual(self.texts(ui)["Mine/Tunnel 3/Level gate/Required level"], "Need: LVL 3")
            self.assertIn("Mine/Tunnel 2/Unlocked/Worker button", self.buttons(ui))

    def test_a_tunnel_the_player_cannot_afford_stays_locked_and_its_button_cannot_be_pressed(self):
        with stratum_run.temp_dir() as tmp:
            state, ui = self.play(tmp, "--set", "level=2", "--set", "money=99", script=f"at 4 press {BUY}\n")
            self.assertEqual(state["money"], "99")
            self.assertEqual(self.states(state), [0, 2])
            self.assertFalse(self.buttons(ui)[BUY]["pressable"])
            self.assertEqual(self.texts(ui)[BUY + "/Price"], "100 [Money]")

    def test_a_mine_built_by_the_test_switches_shows_its_bottom(self):
        with stratum_run.temp_dir() as tmp:
            state, ui = self.play(tmp, "--set", "tunnels=20", "--set", "workers=3", "--set", "level=40",
                                  "--size", "600x800")
            self.assertEqual(len(state["tunnels"]["tunnels"]), 21)
            workers = [tunnel["worker"] is not None for tunnel in state["tunnels"]["tunnels"]]
            self.assertEqual(workers, [False] * 17 + [True] * 3 + [False])
            buttons = self.buttons(ui)
            self.assertTrue(buttons["Mine controls/Move buttons/Move up"]["pressable"])
            self.assertFalse(buttons["Mine controls/Move buttons/Move down"]["pressable"])
            self.assertIn("Mine/Tunnel 21/Locked/Buy with crystals", buttons)
            self.assertFalse([path for path, button in buttons.items() if path.startswith("Mine") and
                              button.get("coveredBy", "").startswith("Banner")])
            numbers = [path for path in self.texts(ui) if path.endswith("/Number/Text")]
            self.assertIn("Mine/Tunnel 17/Number/Text", numbers)
            self.assertNotIn("Mine/Tunnel 1/Number/Text", numbers)


if __name__ == "__main__":
    unittest.main()
