"""The ways players' machines end the game: a closed terminal, a quit key, a reader of its output
that went away. Each must keep the play, as a normal quit does."""

import os
import signal
import subprocess
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
SMALL_SCREEN = ("--headless", "--size", "108x192")
# The play: a full bar from the start, then the level button and the level panel's Take, which
# bring level 2 and its reward of 500.
PLAY = "at 4 press Top bar/Bar/Level Up\nat 5 press Panels/Level panel/Level/Take\n"
PLAYED = "Level was added:2"


class EndingsTest(stratum_run.DataDirTest):
    def setUp(self):
        super().setUp()
        self.script = os.path.join(self.data_dir, "play.txt")
        with open(self.script, "w", encoding="utf-8") as f:
            f.write(PLAY)

    def play_args(self, *more):
        return [*SMALL_SCREEN, *more, "--data-dir", self.data_dir, "--set", "experience=50", "--script", self.script]

    def wait_for_play(self, timeout=60):
        """Until the analytics line of the level taken is written (it follows the Take at once)."""
        return stratum_run.wait_for_file_text(os.path.join(self.data_dir, "analytics.jsonl"), PLAYED, timeout)

    def assert_play_kept(self, context):
        check, _ = stratum_run.read_store(self.data_dir)
        self.assertEqual(check, "ok", context)
        result, state = stratum_run.dump_state(BINARY, self.data_dir, *SMALL_SCREEN, "--fast", "--run-for", "4")
        self.assertEqual(result.returncode, 0, context + "\n" + result.stderr)
        self.assertEqual((state["level"], state["money"]), (2, "500"), context)

    def ended_by(self, sig):
        """The play in a folder of its own, ended by the signal once played: the exit code, the
        error output and the state the next start reads."""
        with stratum_run.temp_dir() as data_dir:
            args = [*SMALL_SCREEN, "--data-dir", data_dir, "--set", "experience=50", "--script", self.script]
            process = stratum_run.start(BINARY, *args, "--run-for", "600")
            try:
                played = stratum_run.wait_for_file_text(os.path.join(data_dir, "analytics.jsonl"), PLAYED, 60)
            finally:
                process.send_signal(sig)
                _, err = process.communicate(timeout=30)
            _, state = stratum_run.dump_state(BINARY, data_dir, *SMALL_SCREEN, "--fast", "--run-for", "4")
            return played, process.returncode, err, state

    def test_every_signal_that_would_end_the_game_saves_and_quits(self):
        signals = (signal.SIGHUP, signal.SIGQUIT, signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGXCPU,
                   signal.SIGXFSZ, signal.SIGVTALRM, signal.SIGPROF, signal.SIGPWR, signal.SIGRTMIN + 3)
        with ThreadPoolExecutor(max_workers=6) as pool:
            outcomes = dict(zip(signals, pool.map(self.ended_by, signals)))
        for sig, (played, code, err, state) in outcomes.items():
            with self.subTest(signal=sig):
                self.assertTrue(played)
                self.assertEqual(code, 0, err)
                self.assertEqual((state["level"], state["money"]), (2, "500"))

    def test_a_closed_output_pipe_neither_kills_the_game_nor_stops_its_log(self):
        # The reader is gone before the game writes its first line, as with `stratum | head -1`
        # once head has had its line.
        read_end, write_end = os.pipe()
        os.close(read_end)
        try:
            # Every line on the terminal too, so that the game writes to the closed pipe all along.
            command = [BINARY, *self.play_args("--fast", "--verbose", "--run-for", "7")]
            result = subprocess.run(command, stdout=write_end, stderr=write_end, env=stratum_run.env(), timeout=60)
        finally:
            os.close(write_end)
        self.assertEqual(result.returncode, 0)
        with open(os.path.join(self.data_dir, "stratum.log"), encoding="utf-8") as f:
            self.assertIn(stratum_run.GAME_SCENE_STARTED, f.read())
        self.assert_play_kept("closed pipe")


if __name__ == "__main__":
    unittest.main()
