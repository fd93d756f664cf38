"""Every example command of the README, run as the README gives it, each picture compared with a
small reference picture of what the README says it shows.

The commands run in a scratch working folder that holds the repository's docs/examples and tests
folders, so their relative paths resolve as they do from the repository's root; their data folders
and the pictures they write go to scratch folders too. With STRATUM_UPDATE_README_PICTURES=1 the
references are written instead (open them, and the full pictures, before committing them)."""

import concurrent.futures
import os
import re
import shlex
import struct
import subprocess
import sys
import unittest
import zlib

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum")
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
README = os.path.join(ROOT, "README.md")
REFERENCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "readme_pictures")
GAME = "build/release/stratum"
# A reference is the picture averaged down to cells of this many pixels a side.
CELL = 10
# How far, on average over the picture, and at most in one cell, a run may differ from the
# reference (0 to 255): a font's hinting or a particle's frame, not a different screen.
MEAN_TOLERANCE, CELL_TOLERANCE = 4.0, 90
# A picture taken with --utc-offset shows the time away and what it earned, which also count the
# real seconds between the block's commands (more on a busy machine): only the mean is held.


def examples():
    """The README's shell blocks that run the game, in order, each a list of commands (words)."""
    with open(README, encoding="utf-8") as f:
        text = f.read()
    blocks = []
    for block in re.findall(r"```sh\n(.*?)```", text, re.S):
        commands = [shlex.split(line) for line in block.replace("\\\n", " ").splitlines() if line.strip()]
        # The simulator's week takes minutes; its pictures and tables have tests of their own.
        if any(words[:1] == [GAME] for words in commands) and not any("simulate" in words for words in commands):
            blocks.append(commands)
    return blocks


def option(words, name):
    return words[words.index(name) + 1] if name in words else None


def downscale(path):
    """(width, height, cells): the picture averaged over CELL × CELL squares, RGB, row by row."""
    width, height, channels, rows = stratum_run.read_png(path)
    w, h = width // CELL, height // CELL
    cells = bytearray()
    for cy in range(h):
        sums = [[0, 0, 0] for _ in range(w)]
        for y in range(cy * CELL, cy * CELL + CELL):
            row = rows[y]
            for cx in range(w):
                total = sums[cx]
                for x in range(cx * CELL, cx * CELL + CELL):
                    i = x * channels
                    total[0] += row[i]
                    total[1] += row[i + 1]
                    total[2] += row[i + 2]
        for total in sums:
            cells.extend(v // (CELL * CELL) for v in total)
    return w, h, bytes(cells)


def write_png(path, width, height, rgb):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def run_block(commands, scratch):
    """Runs one README block in its own scratch folder; returns (results, {picture name: path})."""
    os.makedirs(os.path.join(scratch, "docs"))
    os.symlink(os.path.join(ROOT, "docs", "examples"), os.path.join(scratch, "docs", "examples"))
    os.symlink(os.path.join(ROOT, "tests"), os.path.join(scratch, "tests"))
    folders, results, pictures, away = {}, [], {}, set()
    for words in commands:
        words = list(words)
        if "--data-dir" in words:
            i = words.index("--data-dir") + 1
            folders.setdefault(words[i], os.path.join(scratch, "data%d" % len(folders)))
            words[i] = folders[words[i]]
        words[0] = BINARY
        results.append((words, subprocess.run(words, cwd=scratch, capture_output=True, text=True, timeout=300,
                                              env=stratum_run.env())))
        for name in ("--screenshot", "--plot"):
            if option(words, name):
                pictures[os.path.basename(option(words, name))] = os.path.join(scratch, option(words, name))
                if option(words, "--utc-offset"):
                    away.add(os.path.basename(option(words, name)))
    return results, pictures, away


class ReadmeExamplesTest(unittest.TestCase):
    def test_every_example_plays_in_a_data_folder_of_its_own(self):
        seen = {}
        for number, commands in enumerate(examples()):
            for words in commands:
                if words[:1] != [GAME] or "--import-save" in words or "--export-save" in words:
                    continue
                folder = option(words, "--data-dir")
                self.assertIsNotNone(folder, " ".join(words))
                # Only the commands of one block (a game played, then come back to) share one.
                self.assertIn(seen.setdefault(folder, number), (number,), folder)

    def test_every_example_gives_the_picture_it_describes(self):
        blocks = [commands for commands in examples()
                  if not any("--import-save" in words or "--export-save" in words for words in commands)]
        update = os.environ.get("STRATUM_UPDATE_README_PICTURES") == "1"
        with stratum_run.temp_dir() as tmp, concurrent.futures.ThreadPoolExecutor(4) as pool:
            runs = list(pool.map(lambda args: run_block(args[1], os.path.join(tmp, "block%d" % args[0])),
                                 enumerate(blocks)))
            checked = set()
            for results, pictures, away in runs:
                for words, result in results:
                    with self.subTest(command=" ".join(words[1:])):
                        self.assertEqual(result.returncode, 0, result.stderr)
                        self.assertNotIn("Cannot press", result.stderr)
                        self.assertNotIn("not a script event", result.stderr)
                for name, path in pictures.items():
                    with self.subTest(picture=name):
                        checked.add(name)
                        self.assertTrue(os.path.exists(path), path)
                        width, height, cells = downscale(path)
                        reference = os.path.join(REFERENCES, name)
                        if update:
                            write_png(reference, width, height, cells)
                            continue
                        self.assertTrue(os.path.exists(reference), f"no reference for {name}")
                        ref_width, ref_height, _, ref_rows = stratum_run.read_png(reference)
                        self.assertEqual((width, height), (ref_width, ref_height))
                        expected = b"".join(bytes(row) for row in ref_rows)
                        differences = [abs(a - b) for a, b in zip(cells, expected)]
                        mean = sum(differences) / len(differences)
                        self.assertLessEqual(mean, MEAN_TOLERANCE, f"{name} differs from its reference")
                        if name not in away:
                            self.assertLessEqual(max(differences), CELL_TOLERANCE, f"{name}: a cell differs")
            if not update:
                self.assertEqual(checked, set(os.listdir(REFERENCES)), "pictures and references differ")


if __name__ == "__main__":
    unittest.main()
