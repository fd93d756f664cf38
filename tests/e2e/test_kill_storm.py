"""A storm of abrupt ends: rounds of play whose pauses and resumes, every 50 ms of game time, make
the game commit all the time, each round killed at a random moment. Every round finds the whole
planted game in the store, and the game reads all of it back.

CI runs 100 rounds; STRATUM_KILL_STORM_ROUNDS=2000 (for example) makes a longer storm by hand."""

import glob
import os
import random
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402
from planted_game import expected_dump, seed_entries  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
KEY = stratum_run.scramble_key(BINARY)
ROUNDS = int(os.environ.get("STRATUM_KILL_STORM_ROUNDS", "100"))
# Every tenth round is followed by a normal run that dumps what the game read.
DUMP_EVERY = 10
SMALL_SCREEN = ("--headless", "--fast", "--size", "108x192")


def pauses_and_resumes(until_seconds):
    """A pause every 50 ms of game time from the game scene on, each resumed 25 ms later."""
    lines = []
    for step in range(int(3.0 / 0.05), int(until_seconds / 0.05)):
        at = step * 0.05
        lines.append(f"at {at:.3f} pause\nat {at + 0.025:.3f} resume\n")
    return "".join(lines)


class KillStormTest(unittest.TestCase):
    def test_every_round_finds_the_whole_planted_game(self):
        with stratum_run.temp_dir() as data_dir:
            planted = seed_entries()
            stratum_run.write_entries(data_dir, planted, KEY)
            script = os.path.join(data_dir, "storm.txt")
            with open(script, "w", encoding="utf-8") as f:
                f.write(pauses_and_resumes(600))
            rng = random.Random(19)
            commits = 0
            for round_number in range(1, ROUNDS + 1):
                context = f"round {round_number}"
                process = stratum_run.start(BINARY, *SMALL_SCREEN, "--run-for", "600", "--verbose", "--script",
                                            script, "--data-dir", data_dir)
                self.assertTrue(stratum_run.wait_for_stderr(process, stratum_run.GAME_SCENE_STARTED), context)
                time.sleep(rng.uniform(0, 0.15))
                process.send_signal(signal.SIGKILL)
                process.communicate(timeout=20)
                self.assertEqual(process.returncode, -signal.SIGKILL, context)

                check, rows = stratum_run.read_store(data_dir)
                self.assertEqual(check, "ok", context)
                for name, text in planted.items():
                    if name != "savedAt":
                        self.assertEqual(stratum_run.decode_entry(rows["savegame " + name], KEY), text,
                                         f"{context}: {name}")
                saved_at = stratum_run.decode_entry(rows["savegame savedAt"], KEY)
                commits += saved_at != planted["savedAt"]
                planted["savedAt"] = saved_at
                self.assertEqual(glob.glob(os.path.join(data_dir, "*.damaged-*")), [], context)

                if round_number % DUMP_EVERY == 0:
                    result, state = stratum_run.dump_state(BINARY, data_dir, *SMALL_SCREEN, "--run-for", "4")
                    self.assertEqual(result.returncode, 0, context + "\n" + result.stderr)
                    self.assertNotIn("[error]", result.stderr, context)
                    self.assertEqual(state, expected_dump(), context)
                    planted["savedAt"] = stratum_run.decode_entry(stratum_run.read_store(data_dir)[1]["savegame savedAt"],
                                                                  KEY)
            # The kills landed while the game was committing, not only before its first commit.
            self.assertGreater(commits, ROUNDS // 2)


if __name__ == "__main__":
    unittest.main()
