"""The default data folder: the desktop's per-user data folder, and a game of the old doubled
folder moved there once, or played where it is when it cannot be moved."""

import json
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"


class DataFolderTest(unittest.TestCase):
    def setUp(self):
        self._tmp = stratum_run.temp_dir()
        self.home = self._tmp.name
        self.xdg = os.path.join(self.home, "data")
        self.old = os.path.join(self.xdg, "Stratum", "Stratum")
        self.new = os.path.join(self.xdg, "stratum")

    def tearDown(self):
        self._tmp.cleanup()

    def env(self, xdg=True):
        env = dict(stratum_run.env(), HOME=self.home)
        env.pop("XDG_DATA_HOME", None)
        if xdg:
            env["XDG_DATA_HOME"] = self.xdg
        return env

    def play(self, xdg=True, terminal=""):
        """Ten seconds with no --data-dir; the player's state at the end."""
        dump = os.path.join(self.home, "state.json")
        result = subprocess.run([BINARY, "--headless", "--fast", "--run-for", "10", "--dump-state", dump],
                                capture_output=True, text=True, timeout=60, env=self.env(xdg))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(terminal, result.stderr)
        if not terminal:
            self.assertEqual(result.stderr, "")
        with open(dump, encoding="utf-8") as f:
            return json.load(f)

    def plant_old_game(self):
        result = stratum_run.run(BINARY, "--headless", "--fast", "--run-for", "6", "--data-dir", self.old,
                                 "--set", "money=4321")
        self.assertEqual(result.returncode, 0, result.stderr)

    def log(self, folder):
        with open(os.path.join(folder, "stratum.log"), encoding="utf-8") as f:
            return f.read()

    def test_a_new_player_plays_from_the_data_home(self):
        for xdg, folder in ((True, os.path.join("data", "stratum")), (False, os.path.join(".local", "share", "stratum"))):
            with self.subTest(xdg=xdg):
                self.play(xdg=xdg)
                self.assertTrue(os.path.exists(os.path.join(self.home, folder, stratum_run.STORE_FILE)))

    def test_a_game_in_the_old_folder_is_moved_once_and_plays_on(self):
        self.plant_old_game()
        state = self.play()
        self.assertEqual(state["money"], "4321")
        self.assertFalse(os.path.exists(os.path.join(self.xdg, "Stratum")))
        self.assertIn(f"The data folder moved from '{self.old}' to '{self.new}'.", self.log(self.new))
        # The next start finds it in its place and says nothing of a move.
        self.play()
        self.assertNotIn("moved from", self.log(self.new))

    def test_an_old_folder_beside_a_game_in_the_new_one_is_left_alone(self):
        self.plant_old_game()
        os.makedirs(self.new)
        stratum_run.run(BINARY, "--headless", "--fast", "--run-for", "6", "--data-dir", self.new, "--set", "money=7")
        self.assertEqual(self.play()["money"], "7")
        self.assertTrue(os.path.exists(os.path.join(self.old, stratum_run.STORE_FILE)))

    def test_an_old_folder_that_cannot_be_moved_is_played_where_it_is(self):
        self.plant_old_game()
        # The new place is taken by a file, so the rename cannot happen.
        with open(self.new, "w", encoding="utf-8") as blocker:
            blocker.write("not a folder")
        state = self.play(terminal=f"could not be moved to '{self.new}': Not a directory; the game plays from "
                                  "where it is")
        self.assertEqual(state["money"], "4321")
        self.assertIn("could not be moved", self.log(self.old))

    def test_an_old_folder_in_use_is_not_moved(self):
        self.plant_old_game()
        # So that the line waited for below is the running copy's, written once it holds the lock.
        os.remove(os.path.join(self.old, "stratum.log"))
        running = stratum_run.start(BINARY, "--headless", "--data-dir", self.old)
        try:
            self.assertTrue(stratum_run.wait_for_file_text(os.path.join(self.old, "stratum.log"),
                                                           stratum_run.GAME_SCENE_STARTED, process=running))
            second = subprocess.run([BINARY, "--headless", "--fast", "--run-for", "3"], capture_output=True,
                                    text=True, timeout=60, env=self.env())
            self.assertEqual(second.returncode, 1, second.stderr)
            self.assertIn("another copy of the game is already playing", second.stderr)
        finally:
            running.terminate()
            running.communicate(timeout=20)
        self.assertTrue(os.path.exists(os.path.join(self.old, stratum_run.STORE_FILE)))
        self.assertFalse(os.path.exists(self.new))


if __name__ == "__main__":
    unittest.main()
