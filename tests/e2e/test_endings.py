"""The ways players' machines end the game: a closed terminal, a quit key, a reader of its output
that went away. Each must keep the play, as a normal quit does."""

import os
import shutil
import signal
import subprocess
import sys
import unittest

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

    def test_hangup_and_quit_signals_save_and_quit(self):
        for sig in (signal.SIGHUP, signal.SIGQUIT):
            with self.subTest(signal=sig.name):
                for name in os.listdir(self.data_dir):
                    path = os.path.join(self.data_dir, name)
                    if os.path.isdir(path):
                        shutil.rmtree(path)
                    elif name != "play.txt":
                        os.remove(path)
                process = stratum_run.start(BINARY, *self.play_args("--run-for", "600"))
                try:
                    self.assertTrue(self.wait_for_play(), sig.name)
                finally:
                    process.send_signal(sig)
                    _, err = process.communicate(timeout=30)
                self.assertEqual(process.returncode, 0, err)
                self.assert_play_kept(sig.name)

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
