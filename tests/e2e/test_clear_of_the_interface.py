"""What the player needs to see and press is never under the fixed interface or off the screen, at
every screen shape."""

import os
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"

# Phones from 4:3 to 21:9, and a landscape window (the game plays in a portrait column there).
SIZES = ("600x800", "540x960", "450x1000", "540x1260", "1280x720")
MOVE_UP = "Mine controls/Move buttons/Move up"
MOVE_DOWN = "Mine controls/Move buttons/Move down"
# Sixteen open tunnels and the seventeenth for sale: the view can move at every shape.
BIG_MINE = ("--set", "level=30", "--set", "tunnels=16", "--set", "money=100000")


def play(size, script, *args, picture=None, run_for=7):
    """The run's exit and interface; with `picture`, also the pixels of its last frame."""
    with stratum_run.temp_dir() as tmp:
        shot = os.path.join(tmp, "shot.png")
        result, ui, _ = stratum_run.play_in(BINARY, tmp, script, "--run-for", f"{run_for:.2f}", "--size", size, "--seed", "1",
                                            *args, *(("--screenshot", shot) if picture is not None else ()))
        if picture is not None:
            picture.extend(stratum_run.read_png(shot))
    for wrong in ("Cannot press", "not a script event"):
        assert wrong not in result.stderr, result.stderr
    return result, ui


def inside(a, b):
    return (a["x"] >= b["x"] and a["y"] >= b["y"] and a["x"] + a["width"] <= b["x"] + b["width"]
            and a["y"] + a["height"] <= b["y"] + b["height"])


def overlap(a, b):
    return (a["x"] < b["x"] + b["width"] and b["x"] < a["x"] + a["width"] and a["y"] < b["y"] + b["height"]
            and b["y"] < a["y"] + a["height"])


DRILL = "Mine/Tunnel 1/Unlocked/Worker/Drill/"
HIRE = "at 5 press Mine/Tunnel 1/Unlocked/Worker button\n"
# The drill hired at 5 s reaches its first block about a second later and works each block 3 s.
STOPS = [7 + 3 * block for block in range(8)]
SWELL = [5.95 + 0.05 * i for i in range(7)]


def drill_at(size, moment):
    """The drill's pictures (by part) and every picture of the frame, `moment` seconds into a run in
    which the first drill is hired at 5 s."""
    result, ui = play(size, HIRE, "--set", "money=100", run_for=moment)
    assert result.returncode == 0, result.stderr
    pictures = ui["pictures"]
    return {p["path"][len(DRILL):]: p for p in pictures if p["path"].startswith(DRILL)}, pictures


class ClearOfTheInterfaceTest(unittest.TestCase):
    def test_a_hired_drill_is_seen_whole_at_every_block_and_its_hire_shows(self):
        moments = STOPS + SWELL
        with ThreadPoolExecutor(max_workers=4) as pool:
            frames = {size: list(pool.map(lambda moment: drill_at(size, moment), moments)) for size in SIZES}
        for size, seen in frames.items():
            with self.subTest(size=size):
                at_stops, in_swell = seen[:len(STOPS)], seen[len(STOPS):]
                resting = at_stops[3][0]
                lefts = []
                for (drill, pictures), moment in zip(seen, moments):
                    body = drill["Body"]
                    for part in ("Body", "Bit"):
                        rect = drill[part]["rect"]
                        # Visible parts are cut at the screen's edge: the whole drill is its full width
                        # inside the edges.
                        self.assertGreater(rect["x"], 0, (part, moment))
                        self.assertLess(rect["x"] + rect["width"], 1, (part, moment))
                        self.assertAlmostEqual(rect["width"], resting[part]["rect"]["width"], 3, (part, moment))
                    # Drawn over the post and the number plate; nothing but its own parts and the
                    # tutorial's hand drawn over it.
                    order = {p["path"]: p.get("worldOrder") for p in pictures}
                    self.assertGreater(body["worldOrder"], order["Columns/Left"])
                    self.assertGreater(body["worldOrder"], order["Mine/Tunnel 1/Number/Plate"])
                    over = [p["path"] for p in pictures[pictures.index(body) + 1:] if overlap(p["rect"], body["rect"])]
                    over += [p["path"] for p in pictures if p.get("worldOrder") is None and overlap(p["rect"], body["rect"])]
                    self.assertEqual([p for p in over if not p.startswith(DRILL) and p != "Mine/Tutorial hands/Tutorial hand"],
                                     [], moment)
                    if moment in STOPS:
                        lefts.append(body["rect"]["x"])
                # One block further at each stop.
                self.assertEqual(lefts, sorted(set(lefts)))
                # The hire swells the drill as it reaches its first block.
                tallest = max(drill["Body"]["rect"]["height"] for drill, _ in in_swell)
                self.assertGreater(tallest, resting["Body"]["rect"]["height"] * 1.2)

    def test_every_tunnel_button_shown_can_be_pressed_wherever_the_view_stands(self):
        # The view at the bottom, one tunnel up, and (after many moves) at the top.
        views = {"bottom": "", "one up": f"at 5 press {MOVE_UP}\n",
                 "top": "".join(f"at {5 + i * 0.15:.2f} press {MOVE_UP}\n" for i in range(12))}
        for size in SIZES:
            for view, script in views.items():
                with self.subTest(size=size, view=view):
                    result, ui = play(size, script, *BIG_MINE)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    mine = [b for b in ui["buttons"] if b["path"].startswith("Mine/")]
                    self.assertGreaterEqual(len(mine), 4)
                    for button in mine:
                        self.assertNotIn("coveredBy", button, button)
                        self.assertAlmostEqual(button["rect"]["height"], mine[0]["rect"]["height"], 3,
                                               f"{button['path']} is cut by the screen's edge")

    def test_skip_tutorial_touches_no_button_and_an_open_panel_covers_it(self):
        for size in SIZES:
            with self.subTest(size=size):
                result, ui = play(size, "")
                self.assertEqual(result.returncode, 0, result.stderr)
                skip = [b for b in ui["buttons"] if b["path"] == "Tutorial/Skip"]
                self.assertEqual(len(skip), 1)
                self.assertTrue(skip[0]["pressable"])
                for button in ui["buttons"]:
                    if button is not skip[0]:
                        self.assertFalse(overlap(skip[0]["rect"], button["rect"]), button)
                # The worker panel open: the skip button lies under its backdrop.
                result, ui = play(size, "at 4 press Mine/Tunnel 1/Unlocked/Worker button\n"
                                        "at 5 press Mine/Tunnel 1/Unlocked/Worker button\n",
                                  "--set", "money=100")
                self.assertEqual(result.returncode, 0, result.stderr)
                paths = {b["path"]: b for b in ui["buttons"]}
                self.assertTrue(any(p.startswith("Panels/Worker panel") for p in paths), sorted(paths))
                if "Tutorial/Skip" in paths:
                    self.assertFalse(paths["Tutorial/Skip"]["pressable"])
                    self.assertIn("coveredBy", paths["Tutorial/Skip"])

    def test_nothing_of_the_mine_shows_between_the_bottom_panels_tabs(self):
        # Green price buttons and level gates in every row behind the panel.
        for size in ("600x800", "540x960", "540x1260"):
            with self.subTest(size=size):
                picture = []
                result, ui = play(size, "at 4 press Bottom buttons/Buttons/Upgrades\n", "--set", "level=2",
                                  "--set", "tunnels=9", "--set", "money=100000", picture=picture)
                self.assertEqual(result.returncode, 0, result.stderr)
                width, height, channels, rows = picture
                tabs = {b["path"].rsplit("/", 1)[1]: b["rect"] for b in ui["buttons"]
                        if b["path"].startswith("Panels/Upgrades panel/Bottom/") and "Close" not in b["path"]}
                self.assertEqual(set(tabs), {"Upgrades", "Skills", "Crystals"})
                # Across the gaps between the tabs, at the height of the lower tabs' middle, one
                # band of even timber: every pixel the same, with nothing of the rows behind.
                y = int((tabs["Skills"]["y"] + tabs["Skills"]["height"] / 2) * height)
                gaps = [(tabs["Upgrades"], tabs["Skills"]), (tabs["Skills"], tabs["Crystals"])]
                seen = [tuple(rows[y][x * channels:x * channels + 3]) for left, right in gaps
                        for x in range(int((left["x"] + left["width"]) * width) + 2, int(right["x"] * width) - 1)]
                self.assertGreater(len(seen), 10)
                for channel in range(3):
                    values = [pixel[channel] for pixel in seen]
                    self.assertLessEqual(max(values) - min(values), 8, f"row {y}: {sorted(set(seen))[:8]}")
                self.assertLess(max(max(pixel) for pixel in seen), 0x60)

    def test_a_grey_ad_button_says_there_is_no_ad_and_turns_on_by_itself_when_one_loads(self):
        watch = "Double income/Area/Display/Watch ad"
        for size in ("600x800", "540x960", "540x1260", "1280x720"):
            for fill, said in (("0", True), ("1", False)):
                with self.subTest(size=size, adFillRate=fill):
                    result, ui = play(size, "", "--set", f"adFillRate={fill}")
                    self.assertEqual(result.returncode, 0, result.stderr)
                    button = stratum_run.buttons(ui)[watch]
                    self.assertEqual(button["pressable"], not said)
                    self.assertEqual(button["text"], "No ad right now" if said else "")
                    if said:
                        # On one line beside the grey button, inside the display.
                        words = next(t["rect"] for t in ui["texts"] if t["path"] == watch + "/No ad")
                        display = next(p["rect"] for p in ui["pictures"] if p["path"] == "Double income/Area/Display")
                        self.assertTrue(inside(words, display), (words, display))
                        self.assertGreater(words["width"], 2 * button["rect"]["width"])
                        self.assertLess(words["height"], button["rect"]["height"])
        # On a panel's take, the words stand in place of the button's own label, never over it.
        double_it = "Panels/Level panel/Level/Double it"
        for fill, shown in (("0", ["No ad right now"]), ("1", ["x2 [Advertisement]"])):
            with self.subTest(panel="level", adFillRate=fill):
                result, ui = play("540x960", "at 4 press Top bar/Bar/Level Up\n", "--set", f"adFillRate={fill}",
                                  "--set", "experience=50")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual([text for path, text in stratum_run.texts(ui).items()
                                  if path.startswith(double_it + "/")], shown)

    def test_a_sweep_over_tunnel_one_pays_all_eight_blocks_with_and_without_a_drill(self):
        # The hire button lies over blocks 4 and 5 of a tunnel without a drill; the sweep goes on
        # under it. Each block of tunnel 1 pays 1 and breaks at one sweep.
        sweep = "at 5 swipe 0.02 0.174 0.98 0.174 0.4\n"
        for drill in ((), ("--set", "workers=1")):
            with self.subTest(drill=bool(drill)):
                paid = []
                for script in (sweep, ""):
                    with stratum_run.temp_dir() as tmp:
                        result, _, state = stratum_run.play_in(BINARY, tmp, script, "--run-for", "5.6", "--seed",
                                                               "1", "--size", "540x960", *drill)
                        self.assertEqual(result.returncode, 0, result.stderr)
                        paid.append(int(state["money"]))
                # What the sweep paid, beside whatever the drill broke meanwhile.
                self.assertEqual(paid[0] - paid[1], 8)

    def test_the_running_power_ups_bar_covers_no_block(self):
        script = ("at 5 press Mine/Tunnel 1/Unlocked/Power up/Use\n"
                  "at 6 press Panels/Power up panel/Power up/Take\n")
        for size in SIZES:
            with self.subTest(size=size):
                result, ui = play(size, script, "--set", "workers=1", "--set", "showPowerUp=1",
                                  "--set", "powerUpKind=MoreMoney")
                self.assertEqual(result.returncode, 0, result.stderr)
                shown = {t["path"]: t["rect"] for t in ui["texts"]}
                bar = shown["Power-up bar/Time left bar/Time left"]
                # The tunnels' number plates give the rows: a row's blocks stand from 3 of its
                # 150 art pixels above the middle of its number.
                first, second = shown["Mine/Tunnel 1/Number/Text"], shown["Mine/Tunnel 2/Number/Text"]
                pitch = second["y"] - first["y"]
                blocks_top = first["y"] + first["height"] / 2 - 3 / 150 * pitch
                self.assertLessEqual(bar["y"] + bar["height"], blocks_top + 0.001)
                self.assertGreaterEqual(bar["y"], 0)
                self.assertFalse(overlap(bar, stratum_run.buttons(ui)["Tutorial/Skip"]["rect"]))


if __name__ == "__main__":
    unittest.main()
