"""Skills through the real binary: the bomb bought in the skills panel with crystals given by
--set, fired from its round button, the game quit while it cools down, and two later starts with
the clock moved on by --utc-offset: the first finds the button locked with the time that is left,
the second finds it ready."""

import datetime
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"

OPEN = "Bottom buttons/Buttons/Skills"
BUY_BOMB = "Panels/Skills panel/Skills/List/Content/Bomb/Buy"
CLOSE = "Panels/Skills panel/Bottom/Close"
BOMB = "Skills/Buttons/Bomb"
# A start after more than ten seconds away offers the income of that time first.
WELCOME_BACK = "at 4.5 press Panels/Offline income panel/Offline income/Close\nat 5 quit\n"
# The game scene starts after the three seconds of the splash.
BUY_AND_FIRE = f"at 4 press {OPEN}\nat 5 press {BUY_BOMB}\nat 5.5 press {CLOSE}\nat 6.5 press {BOMB}\nat 10 quit\n"


def seconds_of(label):
    """The seconds of a countdown label such as 1m29s or 42s."""
    match = re.fullmatch(r"(?:(\d+)m)?(?:(\d+)s)?", label)
    return int(match.group(1) or 0) * 60 + int(match.group(2) or 0)


class SkillsTest(stratum_run.DataDirTest):
    def play(self, script, *args):
        """One run on the data folder; returns the state and the interface at its end."""
        result, ui, state = stratum_run.play_in(BINARY, self.data_dir, script, *args)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("Cannot press", result.stderr)
        return state, ui

    @staticmethod
    def cool_down_end(state):
        """When the stored cool-down of the bomb ends, to the second."""
        return stratum_run.iso_time(state["skills"]["skills"][0]["endDateOfWaiting"])

    def assert_locked_forty_seconds_later(self, end):
        """Forty seconds later, as the player sees it five seconds into the game, the bomb is locked
        with what is left of its cool-down; returns the seconds left."""
        launched = datetime.datetime.now(datetime.timezone.utc)
        _, ui = self.play(WELCOME_BACK, "--utc-offset", "40")
        button = stratum_run.buttons(ui)[BOMB]
        self.assertFalse(button["interactable"])
        left = (end - launched).total_seconds() - 40 - 5
        self.assertAlmostEqual(seconds_of(button["text"]), left, delta=2.5, msg=button["text"])
        return left

    def test_a_bomb_fired_before_quitting_is_locked_after_the_restart_for_what_is_left(self):
        state, ui = self.play(BUY_AND_FIRE, "--set", "crystals=25")
        self.assertEqual(state["crystals"], "15")
        bomb = state["skills"]["skills"][0]
        self.assertEqual((bomb["type"], bomb["level"]), (0, 1))
        self.assertFalse(stratum_run.buttons(ui)[BOMB]["interactable"], "quit while cooling down")

        left = self.assert_locked_forty_seconds_later(self.cool_down_end(state))
        self.assertGreater(left, 20, "the test must restart well within the cool-down")

        # Two minutes later the bomb is ready again, its label empty.
        state, ui = self.play(WELCOME_BACK, "--utc-offset", "160")
        button = stratum_run.buttons(ui)[BOMB]
        self.assertTrue(button["pressable"])
        self.assertEqual(button["text"], "")
        self.assertEqual(state["skills"]["skills"][0]["level"], 1)

    def test_a_game_quit_during_the_burst_finds_the_bomb_cooling_down(self):
        # The six blocks break from 6.5 s, a tenth of a second apart; the clock of a fast run
        # runs ahead of the wall.
        started = datetime.datetime.now(datetime.timezone.utc)
        state, _ = self.play(BUY_AND_FIRE.replace("at 10 quit", "at 6.7 quit"), "--set", "crystals=25")
        end = self.cool_down_end(state)
        self.assertAlmostEqual((end - started).total_seconds(), 6.5 + 90, delta=2.5)
        self.assert_locked_forty_seconds_later(end)


if __name__ == "__main__":
    unittest.main()
