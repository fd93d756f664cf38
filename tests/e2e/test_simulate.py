"""`stratum simulate`: whole games of player profiles, their CSV and their charts."""

import csv
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"


class SimulateTest(unittest.TestCase):
    def test_two_profiles_write_a_row_a_minute_each_and_one_chart_side_by_side(self):
        with stratum_run.temp_dir() as tmp:
            result = stratum_run.run(BINARY, "simulate", "--profile", "idle,casual", "--hours", "12", "--seed", "3",
                                     "--sessions", "08:00+4m,14:00+3m", "--csv", os.path.join(tmp, "run.csv"),
                                     "--plot", os.path.join(tmp, "runs.png"))
            self.assertEqual(result.returncode, 0, result.stderr)
            for name in ("idle", "casual"):
                with self.subTest(profile=name):
                    self.assertIn(name + ": 12 h (2 sessions, 7 min played", result.stdout)
                    with open(os.path.join(tmp, "run-" + name + ".csv"), newline="", encoding="utf-8") as f:
                        rows = list(csv.DictReader(f))
                    self.assertEqual([int(row["minute"]) for row in rows], list(range(12 * 60)))
                    self.assertEqual({row["state"] for row in rows[:4]}, {"play"})
                    self.assertEqual(rows[4]["state"], "away")
                    self.assertIn("drill 1", " ".join(row["bought"] for row in rows))
                    self.assertEqual(int(rows[6 * 60]["away_s"]), 6 * 3600 - 4 * 60)
            with open(os.path.join(tmp, "runs.png"), "rb") as f:
                header = f.read(24)
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(struct.unpack(">II", header[16:24]), (2 * 640, 1200))

    def test_the_csv_goes_to_the_terminal_with_a_dash(self):
        result = stratum_run.run(BINARY, "simulate", "--profile", "eager", "--hours", "0.5", "--csv", "-")
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        self.assertTrue(lines[0].startswith("minute,state,money,crystals,experience,level,tunnels,"), lines[0])
        self.assertEqual(len(lines), 1 + 30)
        self.assertIn("eager: 0.5 h", result.stderr)

    def test_bad_command_lines_exit_2_and_say_what_is_wrong(self):
        cases = [
            (["--profile", "nobody", "--hours", "1"], "there is no profile 'nobody'"),
            (["--profile", "idle"], "--hours is required"),
            (["--profile", "idle", "--hours", "0"], "--hours"),
            (["--profile", "idle", "--hours", "1", "--sessions", "08:00+1h,08:30+5m"],
             "the session at 08:00 runs into the one at 08:30"),
            (["--profile", "idle,eager", "--hours", "1", "--csv", "-"], "--csv - takes a single profile"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = stratum_run.run(BINARY, "simulate", *args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(message, result.stderr)

    def test_an_unwritable_file_is_refused_before_the_run(self):
        with stratum_run.temp_dir() as tmp:
            cases = [
                (["--plot", "/nonexistent/dir/runs.png"], "'/nonexistent/dir/runs.png': No such file or directory"),
                (["--csv", tmp], f"'{tmp}': Is a directory"),
                (["--profile", "casual", "--csv", "/nonexistent/week.csv"],
                 "'/nonexistent/week-idle.csv': No such file or directory"),
            ]
            for args, message in cases:
                with self.subTest(args=args):
                    result = stratum_run.run(BINARY, "simulate", "--profile", "idle", "--hours", "168", *args)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertIn("stratum simulate: cannot write " + message, result.stderr)
                    # No run was made: its summary line would come first.
                    self.assertEqual(result.stdout, "")
            self.assertEqual(os.listdir(tmp), [])


if __name__ == "__main__":
    unittest.main()
