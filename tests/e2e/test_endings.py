"""The ways players' machines end the game: a closed terminal, a quit key, a reader of its output
that went away. Each must leave the progress committed, like a normal quit."""

import datetime
import json
import os
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402
from planted_game import expected_dump, saved_at, seed_entries  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
KEY = stratum_run.scramble_key(BINARY)
SMALL_SCREEN = ("--headless", "--size", "108x192")
GAME_SCENE_STARTED = "[Singleton] Using instance already created"


class EndingsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = stratum_run.temp_dir()
        self.data_dir = self.tmp.name
        stratum_run.write_entries(self.data_dir, seed_entries(), KEY)

    def tearDown(self):
        self.tmp.cleanup()

    def assert_committed_by_this_run(self, started, context):
        """The run's quit commit is in the store, and a restart finds the whole game in it."""
        check, rows = stratum_run.read_store(self.data_dir)
        self.assertEqual(check, "ok", context)
        committed = saved_at(rows, KEY)
        self.assertGreaterEqual(committed, started.replace(microsecond=0), context)
        dump = os.path.join(self.data_dir, "state.json")
        result = stratum_run.run(BINARY, *SMALL_SCREEN, "--fast", "--run-for", "4", "--data-dir", self.data_dir,
                                 "--dump-state", dump)
        self.assertEqual(result.returncode, 0, context + "\n" + result.stderr)
        with open(dump, encoding="utf-8") as f:
            self.assertEqual(json.load(f), expected_dump(), context)

    def test_hangup_and_quit_signals_save_and_quit(self):
        for sig in (signal.SIGHUP, signal.SIGQUIT):
            with self.subTest(signal=sig.name):
                started = datetime.datetime.now(datetime.timezone.utc)
                process = stratum_run.start(BINARY, *SMALL_SCREEN, "--run-for", "600", "--data-dir", self.data_dir)
                self.assertTrue(stratum_run.wait_for_stderr(process, GAME_SCENE_STARTED))
                process.send_signal(sig)
                _, err = process.communicate(timeout=20)
                self.assertEqual(process.returncode, 0, err)
                self.assert_committed_by_this_run(started, sig.name)

    def test_a_closed_output_pipe_neither_kills_the_game_nor_stops_its_log(self):
        # The reader is gone before the game writes its first line, as with `stratum | head -1`
        # once head has had its line.
        read_end, write_end = os.pipe()
        os.close(read_end)
        started = datetime.datetime.now(datetime.timezone.utc)
        try:
            result = subprocess.run([BINARY, *SMALL_SCREEN, "--fast", "--run-for", "6", "--data-dir", self.data_dir],
                                    stdout=write_end, stderr=write_end, env=stratum_run.env(), timeout=60)
        finally:
            os.close(write_end)
        self.assertEqual(result.returncode, 0)
        with open(os.path.join(self.data_dir, "stratum.log"), encoding="utf-8") as f:
            self.assertIn(GAME_SCENE_STARTED, f.read())
        self.assert_committed_by_this_run(started, "closed pipe")


if __name__ == "__main__":
    unittest.main()
