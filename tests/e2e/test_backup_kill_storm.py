"""Kills while a start backs the store up: starts on a 3 MB store, each killed 0-50 ms in. No
backup is ever a partial file, the store always holds the last committed game, and a damaged store
afterwards comes back from the newest whole backup.

STRATUM_BACKUP_STORM_ROUNDS sets the number of starts (200 by default)."""

import glob
import os
import random
import shutil
import signal
import sqlite3
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402
from planted_game import expected_dump, seed_entries  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
KEY = stratum_run.scramble_key(BINARY)
ROUNDS = int(os.environ.get("STRATUM_BACKUP_STORM_ROUNDS", "200"))
SCREEN = ("--headless", "--fast", "--size", "108x192")
# An entry the game does not read, which makes the store large enough for a copy to take a while.
FILLER = "filler"


def set_filler(data_dir, text):
    connection = sqlite3.connect(os.path.join(data_dir, stratum_run.STORE_FILE))
    with connection:
        connection.execute("INSERT OR REPLACE INTO entries(key, value) VALUES(?, ?)", (FILLER, text))
    connection.close()


def whole_game(path):
    """Whether the file is a store that passes SQLite's check and holds the planted game, as the
    next start would open it: a kill can leave a hot journal or a WAL beside the store, which only
    a writing connection rolls back or replays, so the check opens a copy of the files."""
    with tempfile.TemporaryDirectory(prefix="stratum-e2e-check-") as scratch:
        copy = os.path.join(scratch, os.path.basename(path))
        for suffix in ("", "-journal", "-wal"):
            if os.path.exists(path + suffix):
                shutil.copyfile(path + suffix, copy + suffix)
        return whole_copy(copy)


def whole_copy(path):
    try:
        connection = sqlite3.connect(path)
        try:
            if connection.execute("PRAGMA quick_check").fetchone()[0] != "ok":
                return False
            keys = {row[0] for row in connection.execute("SELECT key FROM entries")}
        finally:
            connection.close()
    except sqlite3.DatabaseError:
        return False
    return all("savegame " + name in keys for name in seed_entries())


class BackupKillStormTest(unittest.TestCase):
    def test_no_kill_leaves_a_partial_backup_or_loses_the_committed_game(self):
        with stratum_run.temp_dir() as data_dir:
            stratum_run.write_entries(data_dir, seed_entries(), KEY)
            rng = random.Random(25)
            store = os.path.join(data_dir, stratum_run.STORE_FILE)
            backups = os.path.join(data_dir, "backups")
            for round_number in range(ROUNDS):
                context = f"round {round_number}"
                # What the last run committed differs from every backup, so each start copies it.
                set_filler(data_dir, f"{round_number:08d}" + "x" * (3 << 20))
                process = stratum_run.start(BINARY, *SCREEN, "--run-for", "60", "--data-dir", data_dir)
                time.sleep(rng.uniform(0, 0.05))
                process.send_signal(signal.SIGKILL)
                process.communicate(timeout=20)

                names = os.listdir(backups) if os.path.isdir(backups) else []
                copies = [name for name in names if name.startswith("preferences-")]
                self.assertLessEqual(len(copies), 5, context)
                for name in copies:
                    self.assertTrue(whole_game(os.path.join(backups, name)), f"{context}: {name}")
                self.assertTrue(whole_game(store), context)

            # The store as the last start left it plays the planted game...
            result, state = stratum_run.dump_state(BINARY, data_dir, *SCREEN, "--run-for", "4")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(state, expected_dump())
            # ...and so does the newest whole backup, once the store is gone bad.
            for suffix in ("-wal", "-shm"):
                if os.path.exists(store + suffix):
                    os.remove(store + suffix)
            with open(store, "wb") as f:
                f.write(os.urandom(8192))
            result, state = stratum_run.dump_state(BINARY, data_dir, *SCREEN, "--run-for", "4")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(state, expected_dump())
            self.assertIn("was restored", open(os.path.join(data_dir, "stratum.log"), encoding="utf-8").read())
            self.assertTrue(glob.glob(store + ".damaged-*"))


if __name__ == "__main__":
    unittest.main()
