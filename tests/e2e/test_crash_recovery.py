"""Ending the game abruptly at any moment never costs more than what was not committed yet: every
restart on the same data folder finds the state of a commit, never a damaged store."""

import datetime
import glob
import os
import random
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402
from planted_game import expected_dump, saved_at, seed_entries  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
KEY = stratum_run.scramble_key(BINARY)

# Abrupt ends by the game's own clock: before the game scene, while it starts, and later on.
CRASH_AFTER = [0, 0.5, 2.95, 3.0, 3.017, 3.034, 3.05, 3.2, 4, 6.5, 9.9, 31]
TERM_THEN_KILL = 16
# The store is what is tested, so the runs draw on a small screen of the phone's shape.
SMALL_SCREEN = ("--headless", "--fast", "--size", "108x192")


class CrashRecoveryTest(stratum_run.DataDirTest):
    def assert_store_intact(self, context):
        check, rows = stratum_run.read_store(self.data_dir)
        self.assertEqual(check, "ok", context)
        self.assertEqual(glob.glob(os.path.join(self.data_dir, "*.damaged-*")), [], context)
        return rows

    def restart_and_dump(self, context):
        """A normal run on the same folder: it must load cleanly and dump what it loaded."""
        result, state = stratum_run.dump_state(BINARY, self.data_dir, *SMALL_SCREEN, "--run-for", "4")
        self.assertEqual(result.returncode, 0, context + "\n" + result.stderr)
        self.assertNotIn("[error]", result.stderr, context)
        return state

    def assert_committed_state(self, saved_before, started, ended, context):
        """The store holds the seeded game and a commit time of before, or one made by this run."""
        rows = self.assert_store_intact(context)
        when = saved_at(rows, KEY)
        if when != saved_before:
            slack = datetime.timedelta(seconds=2)
            self.assertTrue(started - slack <= when <= ended + slack, f"{context}: savedAt {when}")
        self.assertEqual(self.restart_and_dump(context), expected_dump(), context)
        return saved_at(self.assert_store_intact(context + ", after the restart"), KEY)

    def test_a_fresh_store_survives_being_killed_while_it_is_made(self):
        for seconds in (0, 3.05):
            result = stratum_run.run(BINARY, *SMALL_SCREEN, "--crash-after", str(seconds),
                                     "--data-dir", self.data_dir)
            self.assertEqual(result.returncode, -signal.SIGKILL, result.stderr)
            self.assert_store_intact(f"crash after {seconds}")
            state = self.restart_and_dump(f"crash after {seconds}")
            self.assertEqual((state["money"], state["crystals"], state["level"]), ("0", "0", 1))

    def test_every_restart_after_an_abrupt_end_finds_a_committed_game(self):
        stratum_run.write_entries(self.data_dir, seed_entries(), KEY)
        self.assertEqual(self.restart_and_dump("the seeded game"), expected_dump())
        saved_before = saved_at(self.assert_store_intact("the seeded game"), KEY)
        rng = random.Random(5)
        ends = [("crash", seconds) for seconds in CRASH_AFTER] + [("term", None)] * TERM_THEN_KILL
        rng.shuffle(ends)
        for kind, seconds in ends:
            started = datetime.datetime.now(datetime.timezone.utc)
            if kind == "crash":
                context = f"crash after {seconds} s"
                result = stratum_run.run(BINARY, *SMALL_SCREEN, "--crash-after", str(seconds),
                                         "--data-dir", self.data_dir)
                self.assertEqual(result.returncode, -signal.SIGKILL, context + "\n" + result.stderr)
                # The game's clock runs ahead of the wall in fast runs: it ends at the crash time.
                ended = started + datetime.timedelta(seconds=seconds + 1)
            else:
                # A quit in the game scene commits at once; the kill lands before, during or after
                # that commit, which takes a few milliseconds.
                settle = rng.uniform(0, 0.05)
                kill_after = rng.uniform(0, 0.006)
                context = f"SIGTERM {settle * 1000:.0f} ms into the game, SIGKILL {kill_after * 1000:.1f} ms later"
                process = stratum_run.start(BINARY, *SMALL_SCREEN, "--run-for", "600", "--verbose",
                                            "--data-dir", self.data_dir)
                self.assertTrue(stratum_run.wait_for_stderr(process, stratum_run.GAME_SCENE_STARTED), context)
                time.sleep(settle)
                process.send_signal(signal.SIGTERM)
                time.sleep(kill_after)
                process.kill()
                process.communicate(timeout=20)
                ended = started + datetime.timedelta(seconds=600)
            saved_before = self.assert_committed_state(saved_before, started, ended, context)


if __name__ == "__main__":
    unittest.main()
