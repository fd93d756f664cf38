"""The tutorial's hand through the real binary: each step that is due shows as soon as the one
before it is done, one at a time, at every screen shape."""

import datetime
import os
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
KEY = stratum_run.scramble_key(BINARY)
SIZES = ("600x800", "540x960", "450x1000", "540x1260", "1280x720")
HANDS = ("Mine/Tutorial hands/Tutorial hand", "Tutorial/Hands/Tutorial hand")
# The first steps done (the first sweep, the first drill and its upgrade); a level to take and
# money for the second tunnel.
PLAYED = '{"shownTutorials":[0,2,3,4],"skip":false}'
LEVEL_UP = "Top bar/Bar/Level Up"
TAKE = "Panels/Level panel/Level/Take"
CLOSE_AWAY = "at 4.5 press Panels/Offline income panel/Offline income/Close\n"
BUY_TUNNEL = "Mine/Tunnel 2/Locked/Buy with money"

# Each case: the script, the drills hired at the start, and the button the one hand must point at
# when the run ends.
CASES = {
    # The reward taken: the second tunnel's price at once, not at the next coin.
    "after the level-up reward": (f"at 5 press {LEVEL_UP}\nat 6 press {TAKE}\n", "0", 7.5, BUY_TUNNEL),
    # The free crystals came due (the drill's panel closed) while the level-up hand showed: they
    # follow once the level is taken and the tunnel bought.
    "free crystals due under the level-up hand": (
        "at 5 press Mine/Tunnel 1/Unlocked/Worker button\nat 6 press Panels/Worker panel/Medium/Close\n"
        f"at 7 press {LEVEL_UP}\nat 8 press {TAKE}\nat 9 press {BUY_TUNNEL}\n", "1", 10.5,
        "Bottom buttons/Buttons/Crystals"),
}


def overlap(a, b):
    return (a["x"] < b["x"] + b["width"] and b["x"] < a["x"] + a["width"] and a["y"] < b["y"] + b["height"]
            and b["y"] < a["y"] + a["height"])


def play(size, case):
    script, workers, run_for, _ = case
    with stratum_run.temp_dir() as tmp:
        now = datetime.datetime.now(datetime.timezone.utc).strftime("%m/%d/%Y %H:%M:%S")
        stratum_run.write_entries(tmp, {"tutorial": PLAYED, "savedAt": now}, KEY)
        result, ui, _ = stratum_run.play_in(BINARY, tmp, CLOSE_AWAY + script, "--run-for", str(run_for), "--size",
                                            size, "--seed", "1", "--set", "money=1000", "--set", "experience=50",
                                            "--set", f"workers={workers}")
    assert result.returncode == 0, result.stderr
    assert "Cannot press" not in result.stderr, result.stderr
    return ui


class TutorialTest(unittest.TestCase):
    def test_a_due_step_shows_as_soon_as_the_one_before_it_is_done(self):
        with ThreadPoolExecutor(max_workers=4) as pool:
            futures = {(name, size): pool.submit(play, size, case) for name, case in CASES.items() for size in SIZES}
        for (name, size), future in futures.items():
            with self.subTest(name, size=size):
                ui = future.result()
                hands = [p["rect"] for p in ui["pictures"] if p["path"] in HANDS]
                self.assertEqual(len(hands), 1, "one hand at a time")
                target = stratum_run.buttons(ui)[CASES[name][3]]
                self.assertTrue(target["pressable"])
                self.assertTrue(overlap(hands[0], target["rect"]), (hands[0], target["rect"]))


if __name__ == "__main__":
    unittest.main()
