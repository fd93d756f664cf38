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
from typing import Callable, NamedTuple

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


def planted_kept_aside(count, pattern="*[0-9]"):
    return lambda test, o: test.assertEqual(len(glob.glob(o.store + ".damaged-" + pattern)), count)


def backed_up(test, data_dir):
    """The planted game, played once so that a backup holds it."""
    stratum_run.write_entries(data_dir, seed_entries(), KEY)
    test.launch(data_dir=data_dir)


def damaged(fault):
    """The planted game backed up, then `fault` done to its store."""
    def prepare(test, data_dir):
        backed_up(test, data_dir)
        fault(os.path.join(data_dir, stratum_run.STORE_FILE))
        return ()
    return prepare


def another_games_journal(test, data_dir):
    backed_up(test, data_dir)
    with stratum_run.temp_dir() as other:
        stratum_run.write_entries(other, dict(seed_entries(), level="9"), KEY)
        # Ended abruptly after its commits, so that its journal is left beside its store.
        result = stratum_run.run(BINARY, *SCREEN, "--run-for", "60", "--crash-after", "8", "--set", "money=999",
                                 "--data-dir", other)
        test.assertNotEqual(result.returncode, 0)
        journal = os.path.join(other, stratum_run.STORE_FILE + "-wal")
        test.assertGreater(os.path.getsize(journal), 0)
        shutil.copyfile(journal, os.path.join(data_dir, stratum_run.STORE_FILE + "-wal"))
    return ()


def clock_a_year_ahead_then_back(test, data_dir):
    """Starts that back the game up, one of them a year ahead and the rest at the right time; then
    the store is damaged."""
    backed_up(test, data_dir)
    test.launch("--utc-offset", str(YEAR), data_dir=data_dir)
    backups = os.path.join(data_dir, "backups")
    for _ in range(6):
        test.launch("--utc-offset", str(len(os.listdir(backups))), data_dir=data_dir)
    test.assertEqual(len(os.listdir(backups)), 5)
    overwrite(os.path.join(data_dir, stratum_run.STORE_FILE), os.urandom(16384))
    return ()


def iso(moment):
    return moment.strftime("%Y-%m-%dT%H:%M:%SZ")


def running_end_times(now):
    """Records with every kind of stored end time running at a commit at `now`."""
    return {
        "doubleIncome": {"endTime": iso(now + datetime.timedelta(hours=4))},
        "crystalsPanel": {"freeCrystalsWaitEndTime": iso(now + datetime.timedelta(hours=3))},
        "skills": {"skills": [{"type": t, "level": 1, "endDateOfWaiting": iso(now + datetime.timedelta(seconds=60 + t)),
                               "timeLeft": 0.0} for t in range(3)]},
        "tunnels": {"tunnels": [
            {"state": 0, "unlockingStartedAt": "0001-01-01T00:00:00", "worker": None},
            {"state": 0, "unlockingStartedAt": "0001-01-01T00:00:00", "worker": None},
            {"state": 1, "unlockingStartedAt": iso(now - datetime.timedelta(seconds=30)), "worker": None}]},
    }


def end_times(records):
    """Every stored end time of the records (or of a dump), in one order."""
    return [stratum_run.iso_time(t) for t in (
        records["doubleIncome"]["endTime"], records["crystalsPanel"]["freeCrystalsWaitEndTime"],
        *[s["endDateOfWaiting"] for s in records["skills"]["skills"]],
        records["tunnels"]["tunnels"][2]["unlockingStartedAt"])]


def clock_set_back(seconds):
    """A row: the planted game backed up, then committed at this moment with every kind of end time
    running, and started with the clock `seconds` behind; everything running keeps what it had left."""
    committed = []

    def prepare(test, data_dir):
        backed_up(test, data_dir)
        now = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
        committed.append(now)
        entries = {name: json.dumps(record, separators=(",", ":")) for name, record in running_end_times(now).items()}
        entries["savedAt"] = now.strftime("%m/%d/%Y %H:%M:%S")
        stratum_run.write_entries(data_dir, entries, KEY)
        return ("--utc-offset", str(-seconds))

    def game(test, o):
        test.assertEqual(o.log.count("it was set back, and everything running keeps the time it had left"), 1)
        running = running_end_times(committed[0])
        rest = {k: v for k, v in expected_dump().items() if k not in running}
        test.assertEqual({k: v for k, v in o.state.items() if k in rest}, rest)
        for was, now in zip(end_times(running), end_times(o.state)):
            # Each end as far ahead of the set-back clock as it was of the commit (the start's few
            # seconds aside).
            test.assertLess(abs((was - now).total_seconds() - seconds), 30, (was, now))

    return Row(prepare, game, False)


def only_ours_aside(test, o):
    """The other program's file is kept as it was, with nothing of ours added."""
    planted_kept_aside(1)(test, o)
    aside = glob.glob(o.store + ".damaged-*[0-9]")[0]
    test.assertEqual(sqlite3.connect(aside).execute("SELECT name FROM sqlite_master").fetchall(), [("notes",)])


def written_this_year(test, o):
    year = re.match(RESTORED_TEXT, o.notice).group(1)
    test.assertEqual(int(year), datetime.datetime.now(datetime.timezone.utc).year)


def planted(test, o):
    test.assertEqual(o.state, expected_dump(), o.result.stderr)


def new_game(test, o):
    test.assertEqual(o.state["level"], 1)
    test.assertNotIn("damaged", o.result.stderr)


class Row(NamedTuple):
    prepare: Callable  # (test, data folder) -> the last start's arguments
    game: Callable  # (test, outcome): the game the player gets is the right one
    restored: bool  # the restore notice shows
    also: Callable = lambda test, o: None  # anything else the case must leave


class Outcome(NamedTuple):
    result: subprocess.CompletedProcess
    state: dict
    notice: str
    kept: bool
    store: str
    log: str


def from_backup(fault, also=planted_kept_aside(1)):
    return Row(damaged(fault), planted, True, also)


# Each fault done to a store that holds a game, and what the player then gets; every good backup
# of before the last start is still there after it.
FAULTS = {
    "first launch": Row(lambda test, data_dir: (), new_game, False),
    # Whatever the game replaced is kept aside, unless it held nothing at all.
    "missing store": from_backup(lambda store: (os.remove(store), remove_journal(store)), planted_kept_aside(0)),
    "0-byte store": from_backup(lambda store: overwrite(store, b""), planted_kept_aside(0)),
    "emptied entries": from_backup(emptied, planted_kept_aside(0)),
    "foreign SQLite file": from_backup(foreign, only_ours_aside),
    "random bytes": from_backup(lambda store: overwrite(store, os.urandom(16384))),
    "truncated file": from_backup(truncate),
    "0-byte backup newest": from_backup(empty_backup_newest),
    "money not base64": from_backup(lambda store: set_entry(store, "money", "%%%")),
    "money of 10 MB": from_backup(lambda store: set_entry(store, "money", "A" * 10_000_000)),
    "money of 300 bytes": from_backup(entry("money", base64.b64encode(b"\x01" * 300).decode())),
    "negative crystals": from_backup(entry("crystals", base64.b64encode(b"\xff" * 280).decode())),
    "level 2235": from_backup(entry("level", "2235")),
    "fraction of 1": from_backup(entry("fractionalPartOfExperience", "1")),
    "savedAt not a date": from_backup(entry("savedAt", "yesterday")),
    "tunnels not a record": from_backup(entry("tunnels", '{"tunnels":[{"state":9}]}')),
    "upgrades out of range": from_backup(entry("upgrades", '{"upgrades":[{"type":0,"level":-4}]}')),
    "another game's journal": Row(another_games_journal, planted, False, lambda test, o: (
        test.assertIn("belongs to another store", o.result.stderr), planted_kept_aside(1, "*-wal")(test, o))),
    "clock a year ahead then back": Row(clock_a_year_ahead_then_back, planted, True, written_this_year),
    "clock set back a day": clock_set_back(24 * 3600),
    "clock set back a year": clock_set_back(YEAR),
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

    def fault_outcome(self, row):
        """The row's store prepared in a fresh folder and played: the game, the notice, whether
        every backup of before that start is still there, and the log."""
        with stratum_run.temp_dir() as data_dir:
            args = row.prepare(self, data_dir)
            backups = os.path.join(data_dir, "backups")
            listed = lambda: set(os.listdir(backups)) if os.path.isdir(backups) else set()  # noqa: E731
            good = {name for name in listed() if os.path.getsize(os.path.join(backups, name)) > 0}
            result, state, shown = self.launch(*args, data_dir=data_dir)
            store = os.path.join(data_dir, stratum_run.STORE_FILE)
            with open(os.path.join(data_dir, "stratum.log"), encoding="utf-8") as f:
                log = f.read()
            outcome = Outcome(result, state, shown.get(RESTORED, ""), good <= listed(), store, log)
            # Checked while the folder is still there.
            row.game(self, outcome)
            if row.restored:
                self.assertRegex(outcome.notice, RESTORED_TEXT)
            else:
                self.assertNotIn(RESTORED, shown)
            self.assertTrue(outcome.kept, "a good backup was pruned")
            row.also(self, outcome)

    def test_a_store_fault_leaves_the_player_the_best_game_there_is(self):
        with ThreadPoolExecutor(max_workers=4) as pool:
            futures = {name: pool.submit(self.fault_outcome, row) for name, row in FAULTS.items()}
        for name, future in futures.items():
            with self.subTest(name):
                future.result()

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
