"""The Debian package: built by CPack from the build tree, unpacked into a temporary root and
played from there, away from the build; its desktop entry, metainfo and man page validated."""

import glob
import os
import re
import struct
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
SOURCE = os.path.join(os.path.dirname(__file__), "..", "..")


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt"), encoding="utf-8") as cmake:
        return re.search(r"project\(stratum VERSION ([0-9.]+)", cmake.read()).group(1)


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    return struct.unpack(">II", header[16:24])


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._tmp = stratum_run.temp_dir()
        tmp = cls._tmp.name
        build = os.path.dirname(os.path.abspath(BINARY))
        made = subprocess.run(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-B",
                               os.path.join(tmp, "package")], capture_output=True, text=True, timeout=600)
        assert made.returncode == 0, made.stdout + made.stderr
        cls.deb = glob.glob(os.path.join(tmp, "package", "*.deb"))[0]
        cls.root = os.path.join(tmp, "root")
        subprocess.run(["dpkg", "-x", cls.deb, cls.root], check=True)
        cls.usr = os.path.join(cls.root, "usr")

    @classmethod
    def tearDownClass(cls):
        cls._tmp.cleanup()

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", self.deb, name], capture_output=True, text=True,
                              check=True).stdout.strip()

    def test_the_package_names_its_version_and_runtime_libraries(self):
        self.assertEqual(self.field("Package"), "stratum")
        self.assertEqual(self.field("Version"), project_version())
        depends = self.field("Depends")
        for package in ("libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0",
                        "libsqlite3-0", "plplot-driver-cairo"):
            self.assertIn(package, depends)
        self.assertNotIn("-dev", depends)

    def test_the_unpacked_game_plays_ten_seconds_from_its_own_data(self):
        with stratum_run.temp_dir() as data:
            shot = os.path.join(data, "shot.png")
            result = stratum_run.run(os.path.join(self.usr, "bin", "stratum"), "--headless", "--fast",
                                     "--run-for", "10", "--data-dir", data, "--seed", "3", "--screenshot", shot,
                                     "--dump-state", os.path.join(data, "state.json"))
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stderr, "")
            with open(os.path.join(data, "stratum.log"), encoding="utf-8") as log:
                self.assertIn(f"game data from {self.usr}/share/stratum/", log.read())
            self.assertEqual(stratum_run.read_png(shot)[:2], (540, 960))
            self.assertEqual(stratum_run.read_json(os.path.join(data, "state.json"))["level"], 1)

    def test_the_desktop_finds_entry_icons_metainfo_and_man_page(self):
        share = os.path.join(self.usr, "share")
        desktop = os.path.join(share, "applications", "stratum.desktop")
        metainfo = os.path.join(share, "metainfo", "stratum.metainfo.xml")
        man = os.path.join(share, "man", "man6", "stratum.6.gz")
        checks = [["desktop-file-validate", desktop], ["appstreamcli", "validate", "--no-net", "--pedantic", metainfo],
                  ["man", "--warnings", "-l", "-E", "UTF-8", man]]
        for command in checks:
            with self.subTest(command=command[0]):
                result = subprocess.run(command, capture_output=True, text=True, timeout=60,
                                        env=dict(os.environ, MANWIDTH="80", MAN_KEEP_STDERR="1"))
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertNotIn("warning", result.stderr.lower())
                self.assertNotRegex(result.stdout, r"^[EWP]: ")
        with open(desktop, encoding="utf-8") as f:
            entry = f.read()
        self.assertIn("Categories=Game;Simulation;", entry)
        self.assertIn("StartupWMClass=stratum", entry)
        with open(metainfo, encoding="utf-8") as f:
            self.assertIn(f'<release version="{project_version()}"', f.read())
        for size in (16, 22, 24, 32, 48, 64, 128, 256, 512):
            with self.subTest(size=size):
                self.assertEqual(png_size(os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps",
                                                       "stratum.png")), (size, size))
        self.assertTrue(os.path.exists(os.path.join(share, "icons", "hicolor", "scalable", "apps", "stratum.svg")))


if __name__ == "__main__":
    unittest.main()
