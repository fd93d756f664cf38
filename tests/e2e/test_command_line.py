"""The command line: usage errors, the data folder, the terminal's lines and ending by signal."""

import datetime
import os
import re
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"


class CommandLineTest(unittest.TestCase):
    def test_a_mistake_is_one_line_with_a_hint_and_exit_2(self):
        see = " See stratum --help.\n"
        settings = "The settings are adFillRate, adLoadSeconds, adWatchSeconds, appID, bannerAdUnitID, "
        cases = [
            (["--hedless"], "unknown option '--hedless'; did you mean '--headless'?"),
            (["--headless", "--dat-dir=/tmp"], "unknown option '--dat-dir'; did you mean '--data-dir'?"),
            (["--no-such-option"], "unknown option '--no-such-option'."),
            (["extra"], "unexpected argument 'extra'."),
            (["--set", "levl=3"], "--set: unknown setting 'levl'; did you mean 'level'? " + settings),
            (["--set", "nothing=1"], "--set: unknown setting 'nothing'. " + settings),
            (["--set", "novalue"], "--set: expected NAME=VALUE"),
            (["--fast"], "--fast goes with --headless."),
            (["--seed"], "--seed: 1 required UINT missing."),
            (["--size", "big"], "--size: expected WxH"),
            (["--run-for", "-3"], "--run-for: expected seconds from 0 to 31536000 (a year), got -3."),
            (["--utc-offset", "nan"], "--utc-offset: expected seconds within a century (decimal, such as -3600), got 'nan'."),
        ]
        seed = "--seed: expected a whole number from 0 to 18446744073709551615, got "
        offset = "--utc-offset: expected seconds within a century (decimal, such as -3600), got "
        for value in ("-1", "18446744073709551616", "1" * 26, "", "0x10", " 5"):
            cases.append((["--seed", value], f"{seed}'{value}'."))
        for value in ("", "0x10", "inf"):
            cases.append((["--utc-offset", value], f"{offset}'{value}'."))
        cases += [
            (["--run-for", "0x10"], "--run-for: expected seconds from 0 to 31536000 (a year), got 0x10."),
            (["--set", "testPanel=maybe"],
             "--set testPanel: expected true or false (or on, off, yes, no, 1, 0), got 'maybe'."),
            (["--export-save", ""], "--export-save: expected the name of the file to write."),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = stratum_run.run(BINARY, *args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertTrue(result.stderr.startswith("stratum: " + message), result.stderr)
                self.assertTrue(result.stderr.endswith(see), result.stderr)
                self.assertEqual(result.stderr.count("\n"), 1, result.stderr)

    def test_times_out_of_range_are_refused(self):
        for args in (["--run-for", "soon"], ["--utc-offset", "1e300"], ["--run-for", "nan"], ["--run-for", "inf"],
                     ["--crash-after", "nan"], ["--crash-after", "1e400"]):
            with self.subTest(args=args):
                result = stratum_run.run(BINARY, *args)
                self.assertEqual(result.returncode, 2, result.stderr)

    def test_version_comes_from_the_build(self):
        with open(os.path.join(os.path.dirname(__file__), "..", "..", "CMakeLists.txt"), encoding="utf-8") as cmake:
            version = re.search(r"project\(stratum VERSION ([0-9.]+)", cmake.read()).group(1)
        for args in (["--version"], ["simulate", "--version"]):
            with self.subTest(args=args):
                result = stratum_run.run(BINARY, *args)
                self.assertEqual((result.returncode, result.stdout), (0, f"stratum {version}\n"))

    def test_times_out_of_range_name_the_range_a_person_reads(self):
        for option in ("--run-for", "--crash-after"):
            with self.subTest(option=option):
                result = stratum_run.run(BINARY, "--headless", option, "nan")
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(option + ": expected seconds from 0 to 31536000 (a year), got nan", result.stderr)

    def test_without_a_display_it_says_so_and_suggests_headless(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        with stratum_run.temp_dir() as tmp:
            result = subprocess.run([BINARY, "--run-for", "1", "--data-dir", tmp], capture_output=True, text=True,
                                    timeout=60, env=env)
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertIn("No display was found", result.stderr)
            self.assertIn("--headless", result.stderr)

    def test_information_lines_reach_the_terminal_only_when_verbose(self):
        with stratum_run.temp_dir() as tmp:
            quiet = stratum_run.run(BINARY, "--headless", "--fast", "--run-for", "5", "--data-dir", tmp)
            self.assertEqual(quiet.returncode, 0, quiet.stderr)
            self.assertNotIn("[info]", quiet.stderr)
            with open(os.path.join(tmp, "stratum.log"), encoding="utf-8") as log:
                self.assertIn("[info] [Singleton] Using instance already created", log.read())
            verbose = stratum_run.run(BINARY, "--headless", "--fast", "--run-for", "5", "--data-dir", tmp,
                                      "--verbose")
            self.assertIn("[info] [Singleton] Using instance already created", verbose.stderr)

    def test_every_line_of_the_log_has_its_utc_time_to_the_millisecond(self):
        with stratum_run.temp_dir() as tmp:
            before = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
            result = stratum_run.run(BINARY, "--headless", "--fast", "--run-for", "5", "--data-dir", tmp,
                                     "--utc-offset", "86400")
            after = datetime.datetime.now(datetime.timezone.utc)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(tmp, "stratum.log"), encoding="utf-8") as log:
                lines = log.read().splitlines()
            self.assertGreater(len(lines), 5)
            for line in lines:
                match = re.match(r"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3})Z \[(info|warning|error)\] ", line)
                self.assertTrue(match, line)
                # The machine's time, whatever the game's clock was told.
                when = datetime.datetime.fromisoformat(match.group(1)).replace(tzinfo=datetime.timezone.utc)
                self.assertTrue(before <= when <= after, line)

    def test_help_lists_every_option(self):
        result = stratum_run.run(BINARY, "--help")
        self.assertEqual(result.returncode, 0)
        for option in ("--headless", "--fast", "--data-dir", "--size", "--run-for", "--crash-after", "--script",
                       "--screenshot", "--seed", "--utc-offset", "--dump-state", "--set", "--verbose"):
            self.assertIn(option, result.stdout)

    def test_a_data_dir_that_cannot_be_made_is_a_clear_error(self):
        with stratum_run.temp_dir() as tmp:
            blocker = os.path.join(tmp, "file")
            open(blocker, "w").close()
            result = stratum_run.run(BINARY, "--headless", "--fast", "--run-for", "1",
                                     "--data-dir", os.path.join(blocker, "sub"))
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("cannot use the data directory", result.stderr)

    def test_a_second_copy_on_the_same_data_dir_is_turned_away(self):
        with stratum_run.temp_dir() as tmp:
            first = stratum_run.start(BINARY, "--headless", "--data-dir", tmp)
            try:
                time.sleep(1.0)
                second = stratum_run.run(BINARY, "--headless", "--fast", "--run-for", "1", "--data-dir", tmp)
                self.assertEqual(second.returncode, 1)
                self.assertIn("another copy of the game is already playing", second.stderr)
            finally:
                first.send_signal(signal.SIGTERM)
                first.communicate(timeout=20)
            self.assertEqual(first.returncode, 0)

    def test_a_lock_that_cannot_be_taken_names_its_cause(self):
        with stratum_run.temp_dir() as tmp:
            os.mkdir(os.path.join(tmp, "stratum.lock"))
            result = stratum_run.run(BINARY, "--headless", "--fast", "--run-for", "1", "--data-dir", tmp)
            self.assertEqual(result.returncode, 1)
            self.assertIn("cannot open the lock file", result.stderr)
            self.assertIn("Is a directory", result.stderr)
            self.assertNotIn("another copy", result.stderr)

    def test_an_output_file_is_a_new_name_or_a_regular_file_and_nothing_else(self):
        with stratum_run.temp_dir() as tmp:
            play = ("--headless", "--fast", "--run-for", "4", "--data-dir", tmp)
            target = os.path.join(tmp, "target")
            with open(target, "w", encoding="utf-8") as f:
                f.write("kept")
            os.symlink(target, os.path.join(tmp, "link"))
            os.mkdir(os.path.join(tmp, "folder"))
            places = [
                ("/dev/full", "it is not a regular file (a device, a pipe or a socket)"),
                (os.path.join(tmp, "link"), "it is a symbolic link; give the name of the file itself"),
                (os.path.join(tmp, "folder"), "it is a folder"),
                (os.path.join(tmp, "missing", "x"), f"the folder '{os.path.join(tmp, 'missing')}' does not exist"),
            ]
            before = sorted(os.listdir(tmp))
            for option in ("--dump-state", "--dump-ui", "--screenshot", "--export-save"):
                for path, cause in places:
                    with self.subTest(option=option, path=path):
                        result = stratum_run.run(BINARY, *play, option, path)
                        self.assertEqual(result.returncode, 1, result.stderr)
                        self.assertEqual(result.stderr, f"stratum: cannot write '{path}': {cause}\n")
                        self.assertEqual(sorted(os.listdir(tmp)), before)
                        self.assertEqual(os.listdir(os.path.join(tmp, "folder")), [])
            with open(target, encoding="utf-8") as f:
                self.assertEqual(f.read(), "kept")
            # A regular file is replaced whole, and a new name made.
            for option, name in (("--dump-state", "target"), ("--screenshot", "shot.png"), ("--dump-ui", "ui.json")):
                result = stratum_run.run(BINARY, *play, option, os.path.join(tmp, name))
                self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn('"money"', open(target, encoding="utf-8").read())
            self.assertTrue(stratum_run.read_png(os.path.join(tmp, "shot.png")))
            self.assertFalse([n for n in os.listdir(tmp) if ".new-" in n])

    def test_sigint_and_sigterm_end_the_game_cleanly(self):
        for sig in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=sig), stratum_run.temp_dir() as tmp:
                process = stratum_run.start(BINARY, "--headless", "--data-dir", tmp)
                time.sleep(1.0)
                process.send_signal(sig)
                _, err = process.communicate(timeout=20)
                self.assertEqual(process.returncode, 0, err)

    def test_crash_after_ends_abruptly(self):
        with stratum_run.temp_dir() as tmp:
            result = stratum_run.run(BINARY, "--headless", "--fast", "--crash-after", "2", "--run-for", "10",
                                     "--data-dir", tmp)
            self.assertEqual(result.returncode, -signal.SIGKILL)


if __name__ == "__main__":
    unittest.main()
