"""Taps while what they land on moves: a panel sliding in or just closed, the mine moved by the
camera. A tap presses what was drawn under the finger when it landed, or nothing, and the game goes
on."""

import os
import re
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
SIZE = "540x960"
FRAME = 1 / 60
UPGRADES = "Bottom buttons/Buttons/Upgrades"
UPGRADE_BUY = "Panels/Upgrades panel/Upgrades/List/Content/Players Power Of Destroying Blocks/Buy"
UPGRADES_CLOSE = "Panels/Upgrades panel/Bottom/Close"
MOVE_UP = "Mine controls/Move buttons/Move up"
# Wall-clock moments differ from run to run; what was bought does not.
MOMENT = re.compile(r"^\d{4}-\d\d-\d\dT|^\d\d/\d\d/\d{4} ")


def run(script, moment, *args):
    """The interface and the state `moment` seconds into a run of the script."""
    with stratum_run.temp_dir() as tmp:
        result, ui, state = stratum_run.play_in(BINARY, tmp, script, "--run-for", f"{moment:.4f}", "--size", SIZE,
                                                "--seed", "1", *args)
    assert result.returncode == 0, result.stderr
    assert "Cannot press" not in result.stderr, result.stderr
    return ui, state


def centre(ui, path):
    rect = stratum_run.buttons(ui)[path]["rect"]
    return rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2


def under(ui, point):
    """The button a tap at the point reaches in the dumped frame: the topmost one drawn there that
    takes taps, or None."""
    x, y = point
    hit = None
    for button in ui["buttons"]:
        r = button["rect"]
        if r["x"] <= x <= r["x"] + r["width"] and r["y"] <= y <= r["y"] + r["height"] and button["interactable"]:
            hit = button
    return hit["path"] if hit and not hit.get("coveredBy") else None


def without_moments(value):
    if isinstance(value, dict):
        return {k: without_moments(v) for k, v in value.items()}
    if isinstance(value, list):
        return [without_moments(v) for v in value]
    return "moment" if isinstance(value, str) and MOMENT.match(value) else value


SHOP = ("--set", "level=2", "--set", "money=100000")
BIG_MINE = ("--set", "level=30", "--set", "tunnels=16", "--set", "money=100000")
# Each case: what the script does before, the button whose place the finger aims at (taken from the
# frame named), and the frames through which that place is tapped while things move.
CASES = {
    "a panel sliding in": dict(script=f"at 5 press {UPGRADES}\n", aim=(UPGRADE_BUY, 6.5), start=5, args=SHOP),
    "a panel just closed": dict(script=f"at 5 press {UPGRADES}\nat 6 press {UPGRADES_CLOSE}\n",
                                aim=(UPGRADE_BUY, 5.9), start=6, args=SHOP),
    "the mine moved up a row": dict(script=f"at 5 press {MOVE_UP}\n",
                                    aim=("Mine/Tunnel 15/Unlocked/Worker button", 4.9), start=5, args=BIG_MINE),
}


def outcome(case, frame):
    """The button drawn under the aimed place `frame` frames after the case's start, what a tap
    there left, and what pressing that button (or nothing) would have left."""
    tap = case["start"] + frame * FRAME
    point = centre(run(case["script"], case["aim"][1], *case["args"])[0], case["aim"][0])
    # The finger lands on the last frame drawn before the tap.
    seen, _ = run(case["script"], tap - FRAME, *case["args"])
    target = under(seen, point)
    after = tap + 1.5
    _, tapped = run(case["script"] + f"at {tap:.4f} tap {point[0]:.4f} {point[1]:.4f}\n", after, *case["args"])
    pressed = case["script"] + (f"at {tap:.4f} press {target}\n" if target else "")
    _, meant = run(pressed, after, *case["args"])
    return target, without_moments(tapped), without_moments(meant)


class TapsWhileMovingTest(unittest.TestCase):
    def test_a_tap_presses_what_is_under_the_finger_in_its_frame(self):
        frames = range(1, 31, 3)
        with ThreadPoolExecutor(max_workers=4) as pool:
            futures = {(name, frame): pool.submit(outcome, case, frame) for name, case in CASES.items()
                       for frame in frames}
        for (name, frame), future in futures.items():
            with self.subTest(name, frame=frame):
                target, tapped, meant = future.result()
                self.assertEqual(tapped, meant, f"the tap should have pressed {target}")


if __name__ == "__main__":
    unittest.main()
