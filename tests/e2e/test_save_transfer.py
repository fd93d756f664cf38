"""The saved game carried and kept through the real binary: --export-save then --import-save on a
fresh folder plays the same game; a file that does not check out is refused and changes nothing;
each start keeps a backup, and a damaged store comes back from the newest one with a notice."""

import glob
import json
import os
import sqlite3
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
PLAYED = ("--set", "money=123456789", "--set", "level=7", "--set", "tunnels=3", "--set", "workers=2")


def play(data_dir, *args, run_for=8):
    result = stratum_run.run(BINARY, "--headless", "--fast", "--seed", "3", "--data-dir", data_dir,
                             "--run-for", str(run_for), *args)
    assert result.returncode == 0, result.stderr
    return result


def state(data_dir):
    """The state just after the game scene has loaded."""
    path = os.path.join(data_dir, "state.json")
    play(data_dir, "--dump-state", path, run_for=3.2)
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def store_bytes(data_dir):
    files = {}
    for name in sorted(os.listdir(data_dir)):
        if name.startswith(stratum_run.STORE_FILE):
            with open(os.path.join(data_dir, name), "rb") as f:
                files[name] = f.read()
    return files


def backups(data_dir):
    folder = os.path.join(data_dir, "backups")
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


class SaveTransferTest(unittest.TestCase):
    def test_an_exported_game_imported_elsewhere_plays_the_same(self):
        with stratum_run.temp_dir() as a, stratum_run.temp_dir() as b:
            play(a, *PLAYED)
            exported = os.path.join(a, "carried.json")
            result = stratum_run.run(BINARY, "--data-dir", a, "--export-save", exported)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(exported, encoding="utf-8") as f:
                game = json.load(f)["game"]
            self.assertTrue(game["money"].isdigit())
            self.assertEqual(game["level"], 7)
            self.assertTrue(game["savedAt"].endswith("Z"))

            result = stratum_run.run(BINARY, "--data-dir", b, "--import-save", exported)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(state(a), state(b))

    def test_a_file_that_does_not_check_out_is_refused_and_the_store_stays_byte_for_byte(self):
        with stratum_run.temp_dir() as a, stratum_run.temp_dir() as b:
            play(a, *PLAYED)
            play(b)  # the game that must survive the refusals
            exported = os.path.join(a, "carried.json")
            stratum_run.run(BINARY, "--data-dir", a, "--export-save", exported)
            with open(exported, encoding="utf-8") as f:
                text = f.read()
            good = json.loads(text)

            digit = text.replace('"level": 7', '"level": 8')
            missing = stratum_run.signed_export({k: v for k, v in good["game"].items() if k != "experience"})
            newer = dict(good, version=2)
            absurd = stratum_run.signed_export(dict(good["game"], fractionalPartOfExperience=42.0))
            cases = [
                (digit, "its checksum does not match what it holds"),
                (json.dumps(missing), "the key 'experience' is missing"),
                (json.dumps(newer), "its format version 2 is not one this build reads"),
                (json.dumps(absurd), "the value of 'fractionalPartOfExperience' is not a fraction"),
            ]
            before = store_bytes(b)
            backups_before = backups(b)
            for content, message in cases:
                path = os.path.join(a, "bad.json")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(content)
                result = stratum_run.run(BINARY, "--data-dir", b, "--import-save", path)
                self.assertEqual(result.returncode, 1, message)
                self.assertIn(message, result.stderr)
                self.assertIn("the saved game was not changed", result.stderr)
                self.assertEqual(store_bytes(b), before, message)
                self.assertEqual(backups(b), backups_before)

            # The good file goes in, and the game it replaced is kept among the backups.
            result = stratum_run.run(BINARY, "--data-dir", b, "--import-save", exported)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("the game it replaced is kept as", result.stdout)
            self.assertEqual(len(backups(b)), len(backups_before) + 1)

    def test_a_damaged_store_comes_back_from_the_newest_backup_with_a_notice(self):
        with stratum_run.temp_dir() as tmp:
            # A minute apart, so that each start finds a game its newest backup does not hold.
            for minute in range(7):
                play(tmp, *PLAYED, "--utc-offset", str(60 * minute), run_for=3.5)
            self.assertEqual(len(backups(tmp)), 5)
            money = state(tmp)["money"]

            store = os.path.join(tmp, stratum_run.STORE_FILE)
            with open(store, "r+b") as f:
                f.write(b"damaged!" * 64)
            for suffix in ("-wal", "-shm"):
                if os.path.exists(store + suffix):
                    os.remove(store + suffix)
            ui_path, state_path = os.path.join(tmp, "ui.json"), os.path.join(tmp, "after.json")
            play(tmp, "--dump-ui", ui_path, "--dump-state", state_path, run_for=4)
            texts = stratum_run.texts(stratum_run.read_json(ui_path))
            self.assertRegex(texts["Notices/Backup Notice/Line"],
                             r"^Save damaged: backup of \d+ \w{3} \d{4}, \d\d:\d\d UTC restored$")
            with open(state_path, encoding="utf-8") as f:
                self.assertEqual(json.load(f)["money"], money)
            with open(os.path.join(tmp, "stratum.log"), encoding="utf-8") as f:
                self.assertIn("The saved game was damaged; the backup of", f.read())

    def test_an_import_over_a_game_that_cannot_be_read_whole_keeps_it_aside(self):
        with stratum_run.temp_dir() as a, stratum_run.temp_dir() as b:
            play(a, *PLAYED)
            exported = os.path.join(a, "carried.json")
            stratum_run.run(BINARY, "--data-dir", a, "--export-save", exported)
            play(b)
            connection = sqlite3.connect(os.path.join(b, stratum_run.STORE_FILE))
            with connection:
                connection.execute("INSERT OR REPLACE INTO entries(key, value) VALUES('savegame money', '%%%')")
            connection.close()
            result = stratum_run.run(BINARY, "--data-dir", b, "--import-save", exported)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("the game it replaced is kept beside the store as a damaged copy, since its entry "
                          "'money' cannot be read", result.stdout)
            copies = glob.glob(os.path.join(b, stratum_run.STORE_FILE + ".damaged-*"))
            self.assertEqual(len(copies), 1)
            rows = dict(sqlite3.connect(copies[0]).execute("SELECT key, value FROM entries"))
            self.assertEqual(rows["savegame money"], "%%%")
            self.assertEqual(state(b)["level"], 7)

    def test_an_export_over_a_damaged_store_restores_and_carries_its_newest_backup(self):
        with stratum_run.temp_dir() as tmp:
            exported = os.path.join(tmp, "carried.json")

            def export():
                result = stratum_run.run(BINARY, "--data-dir", tmp, "--export-save", exported)
                self.assertEqual(result.returncode, 0, result.stderr)
                with open(exported, encoding="utf-8") as f:
                    return result.stdout, json.load(f)["game"]

            play(tmp, *PLAYED)
            _, game = export()
            store = os.path.join(tmp, stratum_run.STORE_FILE)
            with open(store, "r+b") as f:
                f.write(b"damaged!" * 64)
            for suffix in ("-wal", "-shm"):
                if os.path.exists(store + suffix):
                    os.remove(store + suffix)
            message, carried = export()
            self.assertRegex(message, r"it was damaged, so its backup of .* UTC was restored and exported")
            self.assertEqual(carried, game)
            # The store is the backup again, not a fresh one that the next start takes for a new game.
            self.assertEqual(state(tmp)["money"], game["money"])


if __name__ == "__main__":
    unittest.main()
