"""A new player's first minute through the real binary, from a fresh data folder: first_session.txt
follows the tutorial's hands (sweep, hire, upgrade, claim the free crystals, level up, buy the
second tunnel) and the game ends as first_session_expected.json says.

At each step the hand is looked for in the picture itself: the same run with the tutorial skipped
a moment earlier draws the same frame but for the hand and the skip button, so what differs
between the two pictures is the hand, which must be on what the step asks the player to touch.

The session's analytics.jsonl is read back: one event per occasion the script brought about, each
at the moment of its press, all of one session.

Set STRATUM_FIRST_SESSION_SHOTS to a folder to keep the picture of every step there."""

import json
import os
import re
import shutil
import sys
import unittest
from datetime import datetime

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
HERE = os.path.dirname(os.path.abspath(__file__))
SEED = "7"
END = 53
SKIP = "Tutorial/Skip"
WORKER_BUTTON = "Mine/Tunnel 1/Unlocked/Worker button"

# (a moment the step's hand is on screen, the step, the button it points at). The first hand
# sweeps the blocks left of the drill's price, in its row.
STEPS = [
    (4.2, 0, None),
    (19.0, 2, WORKER_BUTTON),
    (35.0, 3, WORKER_BUTTON),
    (37.0, 4, "Panels/Worker panel/Worker/Speed/Buy"),
    (38.6, 5, "Bottom buttons/Buttons/Crystals"),
    (40.0, 6, "Panels/Crystals panel/Crystals/Rows/Free crystals/Claim"),
    (42.8, 7, "Top bar/Bar/Level Up"),
    (50.0, 1, "Mine/Tunnel 2/Locked/Buy with money"),
]


def read(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        return f.read()


def play(script, run_for, folder, name):
    """Plays the script for `run_for` seconds in a fresh folder of its own; returns the interface,
    the state and the picture at the end."""
    data = os.path.join(folder, name)
    os.mkdir(data)
    shot = os.path.join(data, "shot.png")
    result, ui, state = stratum_run.play_in(BINARY, data, script, "--seed", SEED, "--run-for", str(run_for),
                                            "--screenshot", shot)
    assert result.returncode == 0, result.stderr
    assert "Cannot press" not in result.stderr, result.stderr
    return ui, state, shot


def pixel_box(rect, width, height, margin=0):
    """A dump's rectangle (screen fractions) in pixels, `margin` wider on every side: left, top,
    right, bottom."""
    return (rect["x"] * width - margin, rect["y"] * height - margin, (rect["x"] + rect["width"]) * width + margin,
            (rect["y"] + rect["height"]) * height + margin)


def changed_box(first, second, leave_out):
    """The bounding box of the pixels that differ between two pictures, outside `leave_out`."""
    width, height, channels, a = stratum_run.read_png(first)
    _, _, _, b = stratum_run.read_png(second)
    left, top, right, bottom = width, height, -1, -1
    for y in range(height):
        if a[y] == b[y]:
            continue
        for x in range(width):
            i = x * channels
            if a[y][i:i + 3] == b[y][i:i + 3]:
                continue
            if leave_out[0] <= x <= leave_out[2] and leave_out[1] <= y <= leave_out[3]:
                continue
            left, top, right, bottom = min(left, x), min(top, y), max(right, x), max(bottom, y)
    return (left, top, right, bottom) if right >= 0 else None


def overlap(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def analytics(folder):
    """The lines of a run's analytics.jsonl, each parsed, its time in seconds."""
    lines = []
    with open(os.path.join(folder, "analytics.jsonl"), encoding="utf-8") as f:
        for line in f:
            entry = json.loads(line)
            # Seven digits of a second are more than the library reads: a microsecond is plenty.
            entry["seconds"] = datetime.fromisoformat(entry["time"].rstrip("Z")[:26]).timestamp()
            lines.append(entry)
    return lines


class FirstSessionTest(unittest.TestCase):
    def test_a_new_player_follows_every_hand_to_the_second_tunnel(self):
        script = read("first_session.txt")
        shots = os.environ.get("STRATUM_FIRST_SESSION_SHOTS")
        with stratum_run.temp_dir() as tmp:
            for index, (at, step, target) in enumerate(STEPS):
                with self.subTest(step=step, at=at):
                    ui, state, shot = play(script, at, tmp, f"step-{index}")
                    buttons = stratum_run.buttons(ui)
                    self.assertIn(SKIP, buttons, "a step is on screen")
                    # The steps before this one, in the order the player met them.
                    self.assertEqual(state["tutorial"]["shownTutorials"], [s for _, s, _ in STEPS[:index]])

                    _, _, skipped = play(script + f"at {at - 0.1} press {SKIP}\n", at, tmp, f"skipped-{index}")
                    width, height = ui["screen"]["width"], ui["screen"]["height"]
                    # The skip button's edges are smoothed into the pixels around it.
                    hand = changed_box(shot, skipped, pixel_box(buttons[SKIP]["rect"], width, height, 3))
                    self.assertIsNotNone(hand, "the hand is drawn")
                    if target:
                        goal = pixel_box(buttons[target]["rect"], width, height)
                    else:
                        price = pixel_box(buttons[WORKER_BUTTON]["rect"], width, height)
                        goal = (0, price[1], price[0], price[3])
                    self.assertTrue(overlap(hand, goal), f"the hand at {hand} is on {target or 'the blocks'} at {goal}")
                    if shots:
                        os.makedirs(shots, exist_ok=True)
                        shutil.copyfile(shot, os.path.join(shots, f"{index + 1}-step-{step}.png"))

            ui, state, shot = play(script, END, tmp, "end")
            if shots:
                shutil.copyfile(shot, os.path.join(shots, f"{len(STEPS) + 1}-end.png"))
            events = analytics(os.path.join(tmp, "end"))
        expected = json.loads(read("first_session_expected.json"))
        self.assertEqual([e["event"] for e in events], [text for _, text in expected["analytics"]])
        self.assertEqual({e["session"] for e in events}, {events[0]["session"]})
        self.assertRegex(events[0]["session"], re.compile(r"^[0-9a-f]{32}$"))
        self.assertEqual([e for e in events if not e["time"].endswith("Z")], [], "UTC times")
        for event, (at, _) in zip(events, expected["analytics"]):
            # Each as its press came, to the frame (UTC on the game's clock, from the first one on).
            self.assertAlmostEqual(event["seconds"] - events[0]["seconds"], at - expected["analytics"][0][0],
                                   delta=1 / 30, msg=event)
        self.assertEqual(state["level"], expected["level"])
        self.assertEqual(state["crystals"], expected["crystals"])
        self.assertEqual([{"state": t["state"], "worker": t["worker"]} for t in state["tunnels"]["tunnels"]],
                         expected["tunnels"])
        self.assertEqual(state["tutorial"], expected["tutorial"])
        # The level's reward of 500 came after the drill and its upgrade were paid, and paid the
        # second tunnel's 100.
        self.assertGreaterEqual(int(state["money"]), 400)
        self.assertNotIn(SKIP, stratum_run.buttons(ui))


if __name__ == "__main__":
    unittest.main()
