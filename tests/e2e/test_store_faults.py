"""Stores that are not as the game left them: a damaged entry, a file the player cannot write."""

import atexit
import base64
import datetime
import glob
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402
from planted_game import expected_dump, seed_entries  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
KEY = stratum_run.scramble_key(BINARY)
SCREEN = ("--headless", "--fast", "--size", "540x960")
NOTICE = "Notices/Area/Save Notice"
RESTORED = "Notices/Backup Notice/Line"
RESTORED_TEXT = r"^Save damaged: backup of \d+ \w{3} (\d{4}), \d\d:\d\d UTC restored$"
NOBODY = 65534
_shared_binary = []


def binary_as(user):
    """The game as another user may run it: the build tree can lie in a folder only its owner may
    enter, so that user plays a copy of the binary and its data in a folder anyone may read."""
    if user is None:
        return BINARY
    if not _shared_binary:
        folder = tempfile.mkdtemp(prefix="stratum-e2e-shared-")
        atexit.register(shutil.rmtree, folder, True)
        os.chmod(folder, 0o755)
        shutil.copy2(BINARY, folder)
        shutil.copytree(os.path.join(os.path.dirname(BINARY), "data"), os.path.join(folder, "data"))
        _shared_binary.append(os.path.join(folder, os.path.basename(BINARY)))
    return _shared_binary[0]
YEAR = 365 * 24 * 3600


def remove_journal(store):
    for suffix in ("-wal", "-shm"):
        if os.path.exists(store + suffix):
            os.remove(store + suffix)


def checkpointed(store):
    """The store with everything in its main file, its journal gone."""
    connection = sqlite3.connect(store)
    connection.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    connection.close()
    remove_journal(store)


def overwrite(store, data):
    remove_journal(store)
    with open(store, "wb") as f:
        f.write(data)


def set_entry(store, key, value):
    connection = sqlite3.connect(store)
    with connection:
        connection.execute("UPDATE entries SET value = ? WHERE key = ?", (value, "savegame " + key))
    connection.close()


def truncate(store):
    checkpointed(store)
    with open(store, "r+b") as f:
        f.truncate(os.path.getsize(store) // 2)


def emptied(store):
    connection = sqlite3.connect(store)
    with connection:
        connection.execute("DELETE FROM entries")
    connection.close()
    checkpointed(store)


def foreign(store):
    overwrite(store, b"")
    connection = sqlite3.connect(store)
    with connection:
        connection.execute("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT)")
        connection.execute("INSERT INTO notes(body) VALUES('shopping list')")
    connection.close()


def empty_backup_newest(store):
    """An empty file under the name of the newest backup, as an earlier build killed while it wrote
    one left it; the store itself is damaged."""
    folder = os.path.join(os.path.dirname(store), "backups")
    open(os.path.join(folder, "preferences-29991231T235959Z-999.sqlite3"), "wb").close()
    overwrite(store, os.urandom(8192))


def entry(key, text):
    return lambda store: set_entry(store, key, stratum_run.encode_entry(text, KEY))


NOTHING_HELD = ("missing store", "0-byte store", "emptied entries")

# Each fault done to a store that holds the planted game and has one backup of it; the game must
# come back whole from that backup, with the notice.
FAULTS = {
    "missing store": lambda store: (os.remove(store), remove_journal(store)),
    "0-byte store": lambda store: overwrite(store, b""),
    "emptied entries": emptied,
    "foreign SQLite file": foreign,
    "random bytes": lambda store: overwrite(store, os.urandom(16384)),
    "truncated file": truncate,
    "0-byte backup newest": empty_backup_newest,
    "money not base64": lambda store: set_entry(store, "money", "%%%"),
    "money of 10 MB": lambda store: set_entry(store, "money", "A" * 10_000_000),
    "money of 300 bytes": entry("money", base64.b64encode(b"\x01" * 300).decode()),
    "negative crystals": entry("crystals", base64.b64encode(b"\xff" * 280).decode()),
    "level 2235": entry("level", "2235"),
    "fraction of 1": entry("fractionalPartOfExperience", "1"),
    "savedAt not a date": entry("savedAt", "yesterday"),
    "tunnels not a record": entry("tunnels", '{"tunnels":[{"state":9}]}'),
    "upgrades out of range": entry("upgrades", '{"upgrades":[{"type":0,"level":-4}]}'),
}


class StoreFaultsTest(stratum_run.DataDirTest):
    def setUp(self):
        super().setUp()
        stratum_run.write_entries(self.data_dir, seed_entries(), KEY)
        self.store = os.path.join(self.data_dir, stratum_run.STORE_FILE)

    def launch(self, *args, user=None, data_dir=None):
        data_dir = data_dir or self.data_dir
        dump, ui = os.path.join(data_dir, "state.json"), os.path.join(data_dir, "ui.json")
        for path in (dump, ui):
            if os.path.exists(path):
                os.remove(path)
        command = [binary_as(user), *SCREEN, "--run-for", "5", "--data-dir", data_dir, "--dump-state", dump,
                   "--dump-ui", ui, *args]
        as_user = None
        if user is not None:
            def as_user():
                os.setgroups([])
                os.setgid(user)
                os.setuid(user)
        result = subprocess.run(command, capture_output=True, text=True, timeout=60,
                                            env=stratum_run.env(), preexec_fn=as_user)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result, stratum_run.read_json(dump), stratum_run.texts(stratum_run.read_json(ui))

    def fault_outcome(self, fault):
        """The planted game played once (so backed up), the fault done, then played again: the
        game, the notice and whether every backup of before is still there."""
        with stratum_run.temp_dir() as data_dir:
            stratum_run.write_entries(data_dir, seed_entries(), KEY)
            self.launch(data_dir=data_dir)
            backups = os.path.join(data_dir, "backups")
            good = set(os.listdir(backups))
            fault(os.path.join(data_dir, stratum_run.STORE_FILE))
            result, state, shown = self.launch(data_dir=data_dir)
            kept = good <= set(os.listdir(backups))
            aside = glob.glob(os.path.join(data_dir, stratum_run.STORE_FILE + ".damaged-*[0-9]"))
            return result, state, shown.get(RESTORED, ""), kept, aside

    def test_a_store_without_a_whole_game_comes_back_from_its_backup_with_the_notice(self):
        with ThreadPoolExecutor(max_workers=4) as pool:
            outcomes = dict(zip(FAULTS, pool.map(self.fault_outcome, FAULTS.values())))
        for name, (result, state, notice, kept, aside) in outcomes.items():
            with self.subTest(name):
                self.assertEqual(state, expected_dump(), result.stderr)
                self.assertRegex(notice, RESTORED_TEXT)
                self.assertTrue(kept, "a good backup was pruned")
                # Whatever the game replaced is kept aside, unless it held nothing at all.
                self.assertEqual(len(aside), 0 if name in NOTHING_HELD else 1)
        # The other program's file is kept as it was, with nothing of ours added.
        with stratum_run.temp_dir() as data_dir:
            store = os.path.join(data_dir, stratum_run.STORE_FILE)
            foreign(store)
            self.launch(data_dir=data_dir)
            aside = glob.glob(store + ".damaged-*[0-9]")
            self.assertEqual(len(aside), 1)
            tables = sqlite3.connect(aside[0]).execute("SELECT name FROM sqlite_master").fetchall()
            self.assertEqual(tables, [("notes",)])

    def test_another_games_journal_is_never_replayed_into_this_one(self):
        self.launch()
        with stratum_run.temp_dir() as other:
            theirs = dict(seed_entries(), level="9")
            stratum_run.write_entries(other, theirs, KEY)
            # Ended abruptly after its commits, so that its journal is left beside its store.
            result = stratum_run.run(BINARY, *SCREEN, "--run-for", "60", "--crash-after", "8", "--set", "money=999", "--data-dir", other)
            self.assertNotEqual(result.returncode, 0)
            journal = os.path.join(other, stratum_run.STORE_FILE + "-wal")
            self.assertGreater(os.path.getsize(journal), 0)
            with open(journal, "rb") as source, open(self.store + "-wal", "wb") as target:
                target.write(source.read())
        result, state, shown = self.launch()
        self.assertEqual(state, expected_dump())
        self.assertNotIn(RESTORED, shown)
        self.assertIn("belongs to another store", result.stderr)
        self.assertEqual(len(glob.glob(self.store + ".damaged-*-wal")), 1)

    def test_a_fresh_folder_on_a_full_disk_says_the_disk_is_full(self):
        disk = stratum_run.temp_dir()
        self.addCleanup(disk.cleanup)
        disk = disk.name
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", disk], capture_output=True).returncode:
            self.skipTest("a small disk cannot be mounted here")
        self.addCleanup(subprocess.run, ["umount", disk], capture_output=True)
        with open(os.path.join(disk, "filler"), "wb") as f:
            try:
                f.write(b"\0" * (256 << 10))
            except OSError:
                pass
        os.mkdir(os.path.join(disk, "game"))
        ui = os.path.join(self.data_dir, "ui.json")
        result = stratum_run.run(BINARY, *SCREEN, "--run-for", "5", "--data-dir", os.path.join(disk, "game"),
                                 "--dump-ui", ui)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(stratum_run.texts(stratum_run.read_json(ui)).get(NOTICE + "/Reason"), "The disk is full")

    def test_a_first_launch_is_a_quiet_new_game(self):
        with stratum_run.temp_dir() as data_dir:
            result, state, shown = self.launch(data_dir=data_dir)
            self.assertNotIn(RESTORED, shown)
            self.assertEqual(state["level"], 1)
            self.assertNotIn("damaged", result.stderr)

    def test_starts_with_the_clock_a_year_ahead_then_back_keep_the_game_and_its_backups(self):
        # A played game backed up at each start; a start a year ahead, then starts at the right
        # time: the newest written backup is the one restored, and it holds the game.
        self.launch()
        self.launch("--utc-offset", str(YEAR))
        for _ in range(6):
            self.launch("--utc-offset", str(len(os.listdir(os.path.join(self.data_dir, "backups")))))
        names = sorted(os.listdir(os.path.join(self.data_dir, "backups")))
        self.assertEqual(len(names), 5)
        overwrite(self.store, os.urandom(16384))
        _, state, shown = self.launch()
        self.assertEqual(state, expected_dump())
        year = re.match(RESTORED_TEXT, shown[RESTORED]).group(1)
        self.assertEqual(int(year), stratum_run.datetime.datetime.now(stratum_run.datetime.timezone.utc).year)

    def set_back_outcome(self, seconds):
        """The planted game with every kind of end time running at its last commit (now), started
        with the clock `seconds` behind: the ends of the records before and after."""
        with stratum_run.temp_dir() as data_dir:
            now = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
            iso = lambda t: t.strftime("%Y-%m-%dT%H:%M:%SZ")  # noqa: E731
            entries = seed_entries()
            records = {
                "doubleIncome": {"endTime": iso(now + datetime.timedelta(hours=4))},
                "crystalsPanel": {"freeCrystalsWaitEndTime": iso(now + datetime.timedelta(hours=3))},
                "skills": {"skills": [{"type": t, "level": 1, "endDateOfWaiting":
                                       iso(now + datetime.timedelta(seconds=60 + t)), "timeLeft": 0.0}
                                      for t in range(3)]},
                "tunnels": {"tunnels": [
                    {"state": 0, "unlockingStartedAt": "0001-01-01T00:00:00", "worker": None},
                    {"state": 0, "unlockingStartedAt": "0001-01-01T00:00:00", "worker": None},
                    {"state": 1, "unlockingStartedAt": iso(now - datetime.timedelta(seconds=30)), "worker": None}]},
            }
            entries.update({name: json.dumps(record, separators=(",", ":")) for name, record in records.items()})
            entries["savedAt"] = now.strftime("%m/%d/%Y %H:%M:%S")
            stratum_run.write_entries(data_dir, entries, KEY)
            result, state, _ = self.launch("--utc-offset", str(-seconds), data_dir=data_dir)
            before = [records["doubleIncome"]["endTime"], records["crystalsPanel"]["freeCrystalsWaitEndTime"],
                      *[s["endDateOfWaiting"] for s in records["skills"]["skills"]],
                      records["tunnels"]["tunnels"][2]["unlockingStartedAt"]]
            after = [state["doubleIncome"]["endTime"], state["crystalsPanel"]["freeCrystalsWaitEndTime"],
                     *[s["endDateOfWaiting"] for s in state["skills"]["skills"]],
                     state["tunnels"]["tunnels"][2]["unlockingStartedAt"]]
            with open(os.path.join(data_dir, "stratum.log"), encoding="utf-8") as f:
                log = f.read()
            return log, [stratum_run.iso_time(t) for t in before], [stratum_run.iso_time(t) for t in after]

    def test_a_clock_set_back_grants_no_time(self):
        for seconds in (24 * 3600, YEAR):
            with self.subTest(seconds=seconds):
                log, before, after = self.set_back_outcome(seconds)
                self.assertEqual(log.count("it was set back, and everything running keeps the time it had left"), 1)
                for was, now in zip(before, after):
                    # Each end as far ahead of the set-back clock as it was of the commit (the start's
                    # few seconds aside).
                    moved = (was - now).total_seconds()
                    self.assertLess(abs(moved - seconds), 30, (was, now))

    def test_a_store_made_writable_again_saves_again(self):
        # As its owner: the store made read-only by its rights for one run, then writable again.
        user = None
        if os.geteuid() == 0:
            user = NOBODY
            for path in (self.data_dir, self.store):
                os.chown(path, NOBODY, -1)
        os.chmod(self.store, 0o444)
        result, _, shown = self.launch(user=user)
        self.assertEqual(shown.get(NOTICE + "/Reason"), "The save file can only be read")
        os.chmod(self.store, 0o644)
        result, state, shown = self.launch(user=user)
        self.assertNotIn(NOTICE + "/Title", shown)
        self.assertNotIn("could not be saved", result.stderr)
        _, rows = stratum_run.read_store(self.data_dir)
        self.assertNotEqual(stratum_run.decode_entry(rows["savegame savedAt"], KEY), seed_entries()["savedAt"])
        self.assertEqual(state, expected_dump())

    def test_a_damaged_entry_is_copied_once_and_then_gone(self):
        # A megabyte that is not base64, where the tunnels belong.
        connection = sqlite3.connect(self.store)
        with connection:
            connection.execute("UPDATE entries SET value = ? WHERE key = 'savegame tunnels'", ("%" * 1_000_000,))
        connection.close()
        expected = expected_dump()
        expected["tunnels"] = {"tunnels": []}
        for launch in range(3):
            result, state, _ = self.launch()
            self.assertEqual((state["money"], state["level"]), (expected["money"], expected["level"]))
            self.assertEqual("Saved entry 'tunnels' cannot be read" in result.stderr, launch == 0, launch)
            self.assertEqual(len(glob.glob(self.store + ".damaged-*")), 1, launch)
        copy = glob.glob(self.store + ".damaged-*")[0]
        self.assertEqual(len(dict(sqlite3.connect(copy).execute("SELECT key, value FROM entries"))
                             ["savegame tunnels"]), 1_000_000)
        _, rows = stratum_run.read_store(self.data_dir)
        self.assertNotIn("%", rows.get("savegame tunnels", ""))

    def make_read_only(self):
        """Makes the store a file the game cannot write; returns the user to play as (None: this
        one) and how to make it writable again. Root writes any file with plain rights, so root
        marks it immutable, or else plays as another user while the file stays root's, as after
        a run with sudo."""
        if os.geteuid() != 0:
            os.chmod(self.store, 0o444)
            return None, lambda: os.chmod(self.store, 0o644)
        if subprocess.run(["chattr", "+i", self.store], capture_output=True).returncode == 0:
            self.addCleanup(subprocess.run, ["chattr", "-i", self.store], capture_output=True)
            return None, lambda: subprocess.run(["chattr", "-i", self.store], check=True)
        os.chown(self.data_dir, NOBODY, -1)
        return NOBODY, lambda: os.chown(self.store, NOBODY, -1)

    def test_a_store_that_cannot_be_written_plays_with_a_notice_until_it_can(self):
        user, make_writable = self.make_read_only()
        shot = os.path.join(self.data_dir, "read-only.png")
        result, state, shown = self.launch("--screenshot", shot, user=user)
        self.assertEqual(state, expected_dump())
        self.assertEqual(shown.get(NOTICE + "/Title"), "Your progress is not being saved")
        self.assertEqual(shown.get(NOTICE + "/Reason"), "The save file can only be read")
        self.assertTrue(os.path.getsize(shot) > 0)
        self.assertIn("can be read but not written", result.stderr)

        make_writable()
        _, state, shown = self.launch(user=user)
        self.assertNotIn(NOTICE + "/Title", shown)
        self.assertEqual(state, expected_dump())


if __name__ == "__main__":
    unittest.main()
