"""`stratum simulate`: whole games of player profiles, their CSV and their charts."""

import csv
import json
import json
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
            self.assertEqual(struct.unpack(">II", header[16:24]), (2 * 640, 1600))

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
            # A misspelt option is named before what it left missing.
            (["--profile", "idle", "--hors", "1"],
             "stratum simulate: unknown option '--hors'; did you mean '--hours'? See stratum simulate --help.\n"),
            (["--profile", "idle", "--hours", "0"], "--hours"),
            (["--profile", "idle", "--hours", "1", "--sessions", "08:00+1h,08:30+5m"],
             "the session at 08:00 runs into the one at 08:30"),
            (["--profile", "idle,eager", "--hours", "1", "--csv", "-"], "--csv - takes a single profile"),
            (["--profile", "idle", "--hours", "1", "--seeds", ""], "--seeds takes a range A..B"),
            (["--profile", "idle", "--hours", "1", "--seeds", "7"], "--seeds takes a range A..B"),
            (["--profile", "idle", "--hours", "1", "--seeds", "9..3"], "--seeds 9..3 runs backwards"),
            (["--profile", "idle", "--hours", "1", "--seeds", "1..10001"], "holds 10001 seeds; at most 10000"),
            (["--profile", "idle", "--hours", "1", "--seeds", "1..3", "--csv", "x.csv"], "--seeds summarises"),
            (["--profile", "idle", "--hours", "1", "--summary", "x.txt"], "--summary writes FILE.md or FILE.json"),
            (["--profile", "idle", "--hours", "1", "--compare", "a.json", "b.json", "--csv", "x.csv"],
             "--compare plays its two economies"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = stratum_run.run(BINARY, "simulate", *args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(message, result.stderr)

    def test_many_seeds_give_the_same_summary_on_any_number_of_processes(self):
        with stratum_run.temp_dir() as tmp:
            summaries = []
            for jobs in ("1", "3"):
                path = os.path.join(tmp, "summary-" + jobs + ".json")
                result = stratum_run.run(BINARY, "simulate", "--profile", "idle", "--hours", "2", "--seeds", "4..8",
                                         "--jobs", jobs, "--summary", path)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn("idle: 2 h, 5 of 5 seeds", result.stdout)
                self.assertIn("5 seeds (4..8): median (10th – 90th percentile)", result.stdout)
                with open(path, encoding="utf-8") as f:
                    summaries.append(json.load(f))
            self.assertEqual(summaries[0], summaries[1])
            profile = summaries[0]["profiles"][0]
            self.assertEqual(profile["seeds"], [4, 5, 6, 7, 8])
            drill = profile["milestones_h"]["first drill"]
            self.assertEqual(drill["reached"], 5)
            self.assertLessEqual(drill["p10"], drill["median"])
            self.assertLessEqual(drill["median"], drill["p90"])
            self.assertEqual(len({json.dumps(run) for run in profile["runs"]}), 5, "each seed plays its own game")

    def test_a_bad_economy_is_refused_by_name_before_the_run(self):
        with open(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "economy.json"), encoding="utf-8") as f:
            shipped = json.load(f)
        missing = json.loads(json.dumps(shipped))
        del missing["drills"]["firstPrice"]
        cases = [
            (missing, [], "'drills.firstPrice' is missing"),
            (shipped, ["tunnels.secondTunnelPrice=-100"], "'tunnels.secondTunnelPrice' is negative"),
            (shipped, ["tunnels.priceGrowth=\"x\""], "'tunnels.priceGrowth' is not a number"),
            (shipped, ["upgrades.BetterBlocks.startPrice=1e30"], "'upgrades.BetterBlocks.startPrice' is too large"),
        ]
        with stratum_run.temp_dir() as tmp:
            for economy, changes, message in cases:
                with self.subTest(message=message):
                    path = os.path.join(tmp, "economy.json")
                    with open(path, "w", encoding="utf-8") as f:
                        json.dump(economy, f)
                    args = ["--economy", path] + [arg for change in changes for arg in ("--set-economy", change)]
                    result = stratum_run.run(BINARY, "simulate", "--profile", "idle", "--hours", "1", *args)
                    self.assertEqual(result.returncode, 2, result.stderr)
                    self.assertIn("economy '" + path + "': " + message, result.stderr)
                    self.assertEqual(result.stdout, "", "refused before the run")

    def test_the_readmes_picture_is_what_its_command_draws(self):
        shipped = os.path.join(os.path.dirname(__file__), "..", "..", "docs", "economy-week.png")
        with stratum_run.temp_dir() as tmp:
            path = os.path.join(tmp, "economy-week.png")
            # A simulated week: seconds alone, but minutes on a small machine that runs the other
            # tests beside it, or under the sanitizers.
            result = stratum_run.run(BINARY, "simulate", "--profile", "idle,casual", "--hours", "168", "--plot", path,
                                     timeout=480)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(path, "rb") as drawn, open(shipped, "rb") as f:
                self.assertTrue(drawn.read() == f.read(),
                                "docs/economy-week.png is out of date: draw it again with the README's command")

    def test_a_comparison_draws_both_economies_in_one_column(self):
        with stratum_run.temp_dir() as tmp:
            economy = os.path.join(tmp, "cheap.json")
            with open(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "economy.json"), encoding="utf-8") as f:
                cheap = json.load(f)
            cheap["tunnels"]["secondTunnelPrice"] = 50
            with open(economy, "w", encoding="utf-8") as f:
                json.dump(cheap, f)
            plot = os.path.join(tmp, "compare.png")
            result = stratum_run.run(BINARY, "simulate", "--profile", "casual", "--hours", "1", "--compare",
                                     os.path.join(os.path.dirname(__file__), "..", "..", "assets", "economy.json"),
                                     economy, "--plot", plot)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("casual (" + economy + "): 1 h", result.stdout)
            with open(plot, "rb") as f:
                header = f.read(24)
            self.assertEqual(struct.unpack(">II", header[16:24]), (640, 1600))

    def test_the_event_log_has_a_line_for_every_coin_spent(self):
        purchases = ("Worker was hired", "Tunnel was unlocked with ", " upgrade was bought", " skill was bought",
                     "Drill upgrade was bought", "Skill reset was used", "h was bought")
        with stratum_run.temp_dir() as tmp:
            events_path, csv_path = os.path.join(tmp, "events.jsonl"), os.path.join(tmp, "run.csv")
            result = stratum_run.run(BINARY, "simulate", "--profile", "eager", "--hours", "1", "--events", events_path,
                                     "--csv", csv_path)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(events_path, encoding="utf-8") as f:
                events = [json.loads(line) for line in f]
            with open(csv_path, newline="", encoding="utf-8") as f:
                rows = list(csv.DictReader(f))
            for currency, column in (("Money", "spent_money"), ("Crystals", "spent_crystals")):
                with self.subTest(currency=currency):
                    paid = sum(int(e["amount"]) for e in events
                               if e.get("currency") == currency and any(p in e["event"] for p in purchases))
                    self.assertEqual(paid, sum(int(row[column]) for row in rows))
                    self.assertGreater(paid, 0)
            # In the order they happened, on the simulated clock (seconds to seven decimals, or none).
            times = [e["time"].rstrip("Z").split(".") for e in events]
            times = [(whole, (part[0] if part else "").ljust(7, "0")) for whole, *part in times]
            self.assertEqual(times, sorted(times))
            names = {e["event"].split(":")[0] for e in events}
            self.assertTrue({"Worker was hired", "Level was added", "Drill upgrade was bought"} <= names, names)
            self.assertTrue(all("money" in e and "crystals" in e for e in events))

    def test_the_summary_of_one_run_goes_to_markdown(self):
        with stratum_run.temp_dir() as tmp:
            path = os.path.join(tmp, "summary.md")
            result = stratum_run.run(BINARY, "simulate", "--profile", "casual", "--hours", "2", "--summary", path)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            self.assertIn(text, result.stdout)
            self.assertTrue(text.startswith("## casual: 2 h, seed 1\n"), text)
            self.assertRegex(text, r"\| first drill \| \d+ min \| 1 of 1 \|")
            self.assertRegex(text, r"\| 1 h \| \d+ \| [\d.]+ \|")
            self.assertIn("Longest paybacks", text)

    def test_an_unwritable_file_is_refused_before_the_run(self):
        with stratum_run.temp_dir() as tmp:
            cases = [
                (["--plot", "/nonexistent/dir/runs.png"],
                 "'/nonexistent/dir/runs.png': the folder '/nonexistent/dir' does not exist"),
                (["--csv", tmp], f"'{tmp}': it is a folder"),
                (["--profile", "casual", "--csv", "/nonexistent/week.csv"],
                 "'/nonexistent/week-idle.csv': the folder '/nonexistent' does not exist"),
                (["--csv", "/dev/full"], "'/dev/full': it is not a regular file (a device, a pipe or a socket)"),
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
