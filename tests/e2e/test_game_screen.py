"""What the game screen shows, judged from --screenshot and --dump-ui at the narrowest and tallest
shapes, and in windows wider than the game."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"

# From 4:3 to 21:9 (portrait) and taller, with the default 540x960 between; 540x1190 is the tallest
# shape the camera is fitted to, the ones after it are taller still.
SHAPES = [(600, 800), (540, 960), (540, 1170), (540, 1190), (450, 1000), (540, 1260), (1080, 2520),
          (500, 1300)]

# Squarer than 3:4 and landscape: the game plays in a centred 3:4 column of the window's height.
WIDE = [(1000, 800), (800, 800), (1280, 720)]
BACKGROUND = (0x24, 0x18, 0x10)

# A mine deeper than any screen with a drill in every open tunnel: number plates down the left edge,
# the drills' round buttons down the right one and the buy buttons of the last tunnel.
FULL_MINE = ["--set", "tunnels=20", "--set", "workers=20", "--set", "level=40"]

CREAM = (0xF6, 0xE7, 0xC8)  # panel body
STONE = (0x8C, 0x90, 0x97)  # the first tier of blocks


def near(colour, distance):
    return lambda p: sum((a - b) ** 2 for a, b in zip(p, colour)) <= distance ** 2


def rock(p):
    r, g, b = p
    return r > g > b and 0x18 <= r <= 0x70 and r - b >= 8


# What must cover a band of the picture (from, to: fractions of its height), and at least how much
# of it. A feature that lands adds its row, or raises the share of one.
EXPECTED = [
    ("the top bar's plate", 0.0, 0.12, near(CREAM, 40), 0.2),
    ("the stone blocks of tunnel 1", 0.1, 0.35, near(STONE, 50), 0.03),
    ("the rock behind the mine", 0.4, 0.7, rock, 0.6),
]


def shortfalls(path):
    """What the picture at `path` fails to show, as readable lines; empty when it shows it all."""
    width, height, channels, raw = stratum_run.read_png(path)
    rows = [[tuple(row[x:x + 3]) for x in range(0, width * channels, channels)] for row in raw]
    missing = []
    for what, top, bottom, test, least in EXPECTED:
        samples = [rows[y][x] for y in range(int(top * height), int(bottom * height), 2) for x in range(0, width, 2)]
        share = sum(1 for p in samples if test(p)) / len(samples)
        if share < least:
            missing.append(f"{what}: {share:.0%} of its band, at least {least:.0%} expected")
    # The rock reaches both sides: no column of the mine's band is one flat colour.
    bare = [x for x in range(width)
            if len({rows[y][x] for y in range(height // 3, 2 * height // 3, 3)}) <= 2]
    if bare:
        missing.append(f"{len(bare)} bare columns, from x = {bare[0]}")
    return missing


def cut_at_the_sides(ui):
    """The mine's texts and buttons that the left or the right edge of the screen cuts. The dump
    gives the part of each on screen, so a cut one reaches the edge."""
    return sorted(w["path"] for w in ui["buttons"] + ui["texts"] if w["path"].startswith("Mine/") and
                  (w["rect"]["x"] <= 0 or w["rect"]["x"] + w["rect"]["width"] >= 0.9999))


def screenshot(tmp, size, seconds, *args):
    path = os.path.join(tmp, f"{size[0]}x{size[1]}-{seconds}.png")
    result = stratum_run.run(BINARY, "--headless", "--fast", "--run-for", str(seconds), "--size",
                             f"{size[0]}x{size[1]}", "--seed", "7", "--screenshot", path,
                             "--data-dir", os.path.join(tmp, f"data-{size[0]}x{size[1]}-{seconds}"), *args)
    return result, path


def column(size):
    """Where the game's screen lies in a window of `size`: (left edge, width), both in pixels."""
    width, height = size
    inside = height * 3 // 4
    return (width - inside) // 2, inside


class GameScreenTest(unittest.TestCase):
    def test_every_shape_shows_the_top_bar_the_first_tunnel_and_rock_from_side_to_side(self):
        with stratum_run.temp_dir() as tmp:
            for size in SHAPES:
                with self.subTest(size=size):
                    result, path = screenshot(tmp, size, 6)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    width, height, _, _ = stratum_run.read_png(path)
                    self.assertEqual((width, height), size)
                    self.assertEqual(shortfalls(path), [])

    def test_every_shape_shows_the_mine_whole_from_side_to_side(self):
        with stratum_run.temp_dir() as tmp:
            for size in SHAPES:
                with self.subTest(size=size):
                    ui_path = os.path.join(tmp, f"ui-{size[0]}x{size[1]}.json")
                    result, _ = screenshot(tmp, size, 6, "--dump-ui", ui_path, *FULL_MINE)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    ui = stratum_run.read_json(ui_path)
                    plates = [t for t in ui["texts"] if t["path"].endswith("/Number/Text")]
                    self.assertGreaterEqual(len(plates), 6, "a screenful of tunnels")
                    self.assertEqual(cut_at_the_sides(ui), [])

    def test_a_wide_window_shows_in_its_centred_column_what_a_3_4_screen_of_its_height_shows(self):
        for size in WIDE:
            # A data folder each: the 3:4 run of 800x800 would go on with the game of 1000x800's.
            with self.subTest(size=size), stratum_run.temp_dir() as tmp:
                left, width = column(size)
                height = size[1]
                wide_ui, portrait_ui = (os.path.join(tmp, f"ui-{w}x{height}.json") for w in (size[0], width))
                result, wide = screenshot(tmp, size, 6, "--dump-ui", wide_ui, *FULL_MINE)
                self.assertEqual(result.returncode, 0, result.stderr)
                result, portrait = screenshot(tmp, (width, height), 6, "--dump-ui", portrait_ui, *FULL_MINE)
                self.assertEqual(result.returncode, 0, result.stderr)

                # The dump is of the column: the whole mine and the top bar inside it, at the
                # same fractions as on the 3:4 screen.
                ui, reference = stratum_run.read_json(wide_ui), stratum_run.read_json(portrait_ui)
                self.assertEqual(ui.pop("window"),
                                 {"width": size[0], "height": height, "screenX": left, "screenY": 0})
                self.assertEqual(reference.pop("window"),
                                 {"width": width, "height": height, "screenX": 0, "screenY": 0})
                self.assertEqual(ui["screen"], {"width": width, "height": height})
                plates = [t for t in ui["texts"] if t["path"].endswith("/Number/Text")]
                self.assertGreaterEqual(len(plates), 5, "a 3:4 screenful of tunnels")
                self.assertEqual(cut_at_the_sides(ui), [])
                self.assertIn("Top bar/Bar/Get Crystals", stratum_run.buttons(ui))
                self.assertEqual(ui, reference)

                # The picture is of the whole window: the column as the 3:4 screen's, pixel for
                # pixel, between bands of the background.
                w, h, channels, rows = stratum_run.read_png(wide)
                self.assertEqual((w, h), size)
                _, _, ref_channels, ref_rows = stratum_run.read_png(portrait)
                for y in range(h):
                    row = [tuple(rows[y][x:x + 3]) for x in range(0, w * channels, channels)]
                    ref = [tuple(ref_rows[y][x:x + 3]) for x in range(0, width * ref_channels, ref_channels)]
                    self.assertEqual(row[left:left + width], ref, f"row {y} of the column")
                    self.assertEqual(set(row[:left] + row[left + width:]), {BACKGROUND}, f"row {y}'s bands")

    def test_in_a_wide_window_scripts_press_by_path_and_tap_at_fractions_of_the_column(self):
        for size in WIDE:
            with self.subTest(size=size):
                args = ("--run-for", "5", "--size", f"{size[0]}x{size[1]}", "--seed", "7", *FULL_MINE)
                result, ui, _, _ = stratum_run.play_script(BINARY, "", *args)
                self.assertEqual(result.returncode, 0, result.stderr)
                upgrades = stratum_run.buttons(ui)["Bottom buttons/Buttons/Upgrades"]["rect"]
                # Left of the column's middle, so the same fractions of the window would miss it.
                x, y = upgrades["x"] + upgrades["width"] / 2, upgrades["y"] + upgrades["height"] / 2
                for script, panel in ((f"at 4 tap {x} {y}\n", "Panels/Upgrades panel/"),
                                      ("at 4 press Bottom buttons/Buttons/Crystals\n", "Panels/Crystals panel/")):
                    result, ui, _, _ = stratum_run.play_script(BINARY, script, *args)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    shown = [w["path"] for w in ui["buttons"] + ui["texts"] if w["path"].startswith(panel)]
                    self.assertNotEqual(shown, [], f"{script.strip()} opens {panel}")

    def test_a_screen_without_the_game_fails_the_check(self):
        # The splash is rock and a title only: what an empty game scene would look like.
        with stratum_run.temp_dir() as tmp:
            result, path = screenshot(tmp, (540, 960), 1)
            self.assertEqual(result.returncode, 0, result.stderr)
            missing = shortfalls(path)
            self.assertTrue(any("top bar" in line for line in missing), missing)
            self.assertTrue(any("tunnel 1" in line for line in missing), missing)


if __name__ == "__main__":
    unittest.main()
