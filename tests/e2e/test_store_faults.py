"""Stores that are not as the game left them: a damaged entry, a file the player cannot write."""

import glob
import os
import sqlite3
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402
from planted_game import expected_dump, seed_entries  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
KEY = stratum_run.scramble_key(BINARY)
SCREEN = ("--headless", "--fast", "--size", "540x960")
NOTICE = "Notices/Area/Save Notice"
NOBODY = 65534


class StoreFaultsTest(stratum_run.DataDirTest):
    def setUp(self):
        super().setUp()
        stratum_run.write_entries(self.data_dir, seed_entries(), KEY)
        self.store = os.path.join(self.data_dir, stratum_run.STORE_FILE)

    def launch(self, *args, user=None):
        dump, ui = os.path.join(self.data_dir, "state.json"), os.path.join(self.data_dir, "ui.json")
        for path in (dump, ui):
            if os.path.exists(path):
                os.remove(path)
        command = [BINARY, *SCREEN, "--run-for", "5", "--data-dir", self.data_dir, "--dump-state", dump,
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
