"""Input that is not what the game asks for, given through the command line: each refusal is a
clear line and an exit code, and the saved game is left byte for byte as it was."""

import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402
from planted_game import seed_entries  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
KEY = stratum_run.scramble_key(BINARY)


def store_files(data_dir):
    files = {}
    for name in sorted(os.listdir(data_dir)):
        path = os.path.join(data_dir, name)
        if name.startswith(stratum_run.STORE_FILE) or name == "backups":
            if os.path.isdir(path):
                files.update({f"{name}/{n}": open(os.path.join(path, n), "rb").read() for n in sorted(os.listdir(path))})
            else:
                files[name] = open(path, "rb").read()
    return files


class BadInputTest(stratum_run.DataDirTest):
    def setUp(self):
        super().setUp()
        stratum_run.write_entries(self.data_dir, seed_entries(), KEY)
        result = stratum_run.run(BINARY, "--headless", "--fast", "--run-for", "3", "--data-dir", self.data_dir)
        self.assertEqual(result.returncode, 0, result.stderr)

    def write(self, name, content):
        path = os.path.join(self.data_dir, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(content)
        return path

    def exported(self):
        path = os.path.join(self.data_dir, "good.json")
        result = stratum_run.run(BINARY, "--data-dir", self.data_dir, "--export-save", path)
        self.assertEqual(result.returncode, 0, result.stderr)
        return stratum_run.read_json(path)["game"]

    def test_each_refusal_names_the_fault_and_leaves_the_store_as_it_was(self):
        game = self.exported()
        os.remove(os.path.join(self.data_dir, "good.json"))

        def import_of(**changes):
            name = "bad-" + "-".join(f"{k}={v}" for k, v in changes.items()) + ".json"
            return self.write(name, json.dumps(stratum_run.signed_export(dict(game, **changes))))

        run = ("--headless", "--fast", "--run-for", "3")
        cases = [
            (["--import-save", "/dev/zero"], 1, "'/dev/zero' is more than 64 MiB"),
            (["--import-save", "/dev/full"], 1, "'/dev/full' is more than 64 MiB"),
            (["--import-save", import_of(level=2235)], 1, "the value of 'level' is not a level from 1 to 2234"),
            (["--import-save", import_of(level=1000000)], 1, "the value of 'level' is not a level from 1 to 2234"),
            (["--import-save", import_of(money="-5")], 1, "the value of 'money' is not a whole number from 0 up"),
            (["--import-save", import_of(fractionalPartOfExperience=1.0)], 1,
             "the value of 'fractionalPartOfExperience' is not a fraction from 0 up to 1"),
            ([*run, "--script", "/dev/zero"], 1, "Could not read the script: '/dev/zero' is more than 1 MiB."),
            ([*run, "--script", "/dev/full"], 1, "Could not read the script: '/dev/full' is more than 1 MiB."),
            (["simulate", "--profile", "idle", "--hours", "nan"], 2, "--hours: expected a number of hours, got nan"),
            (["simulate", "--profile", self.write("huge.json", '{"a":1e309}'), "--hours", "1"], 2,
             "number overflow parsing '1e309'"),
        ]
        before = store_files(self.data_dir)
        for args, code, message in cases:
            with self.subTest(args=args):
                if args[0] != "simulate":
                    args = [*args, "--data-dir", self.data_dir]
                result = stratum_run.run(BINARY, *args, timeout=60)
                self.assertEqual(result.returncode, code, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertEqual(store_files(self.data_dir), before)


if __name__ == "__main__":
    unittest.main()
