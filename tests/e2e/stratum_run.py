"""Helpers for driving the built stratum binary from end-to-end tests."""

import base64
import datetime
import hashlib
import json
import os
import select
import shutil
import sqlite3
import struct
import subprocess
import tempfile
import time
import unittest
import zlib


def env():
    """The environment of every run: no display, no sound, and an English system (a first start
    speaks the system's language)."""
    return dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", LANGUAGE="",
                LC_ALL="C.UTF-8", LC_MESSAGES="C.UTF-8", LANG="C.UTF-8")


def run(binary, *args, timeout=60):
    """Runs stratum headless-friendly and returns the completed process."""
    return subprocess.run([binary, *args], capture_output=True, text=True, timeout=timeout, env=env())


def start(binary, *args):
    return subprocess.Popen([binary, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            env=env())


def temp_dir():
    return tempfile.TemporaryDirectory(prefix="stratum-e2e-")


STORE_FILE = "preferences.sqlite3"
STORE_IDENTITY = "store identity"
DEFAULT_SCRAMBLE_KEY = "s7M"
# An information line logged as the game scene's managers are first looked up (on the
# terminal too with --verbose).
GAME_SCENE_STARTED = "[Singleton] Using instance already created"


def scramble_key(binary):
    """The build's scramble key of stored entries, from the CMake cache of the binary's build."""
    folder = os.path.dirname(os.path.abspath(binary))
    while True:
        cache = os.path.join(folder, "CMakeCache.txt")
        if os.path.exists(cache):
            with open(cache, encoding="utf-8") as f:
                for line in f:
                    if line.startswith("STRATUM_SAVE_SCRAMBLE_KEY:"):
                        return line.rstrip("\n").split("=", 1)[1]
            return DEFAULT_SCRAMBLE_KEY
        parent = os.path.dirname(folder)
        if parent == folder:
            return DEFAULT_SCRAMBLE_KEY
        folder = parent


def _xor(data, key):
    key_bytes = key.encode("ascii")
    return bytes(b ^ key_bytes[i % len(key_bytes)] for i, b in enumerate(data))


def encode_entry(text, key):
    """An entry's stored value: the text as a JSON string, UTF-8, XOR-scrambled, base64."""
    return base64.b64encode(_xor(json.dumps(text, ensure_ascii=False).encode("utf-8"), key)).decode("ascii")


def decode_entry(value, key):
    return json.loads(_xor(base64.b64decode(value, validate=True), key).decode("utf-8"))


def iso_time(text):
    """A date-time of a record or a dump in its ISO form, to the second, in UTC."""
    return datetime.datetime.strptime(text[:19], "%Y-%m-%dT%H:%M:%S").replace(tzinfo=datetime.timezone.utc)


def amount_text(value):
    """The base64 text of a non-negative amount's byte form, as the wallet's entries hold it."""
    return base64.b64encode(value.to_bytes((value.bit_length() + 7) // 8, "big")).decode("ascii")


def signed_export(game):
    """An export file of `game` as a tool that signs what it writes would make it."""
    text = json.dumps(game, separators=(",", ":"), ensure_ascii=False)
    return {"format": "stratum-save", "version": 1, "game": game,
            "sha256": hashlib.sha256(text.encode("utf-8")).hexdigest()}


def write_entries(data_dir, entries, key):
    """Writes save-game entries (key to text form) into the store while the game is not running."""
    connection = sqlite3.connect(os.path.join(data_dir, STORE_FILE))
    with connection:
        connection.execute("CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, value TEXT NOT NULL)")
        connection.executemany("INSERT OR REPLACE INTO entries(key, value) VALUES(?, ?)",
                               [("savegame " + name, encode_entry(text, key)) for name, text in entries.items()])
    connection.close()


def read_store(data_dir):
    """(integrity check result, {key: value}) of the store as a restart would find it, read from a
    copy so that the files themselves are left exactly as the game left them."""
    with temp_dir() as copy:
        for suffix in ("", "-wal"):
            source = os.path.join(data_dir, STORE_FILE + suffix)
            if os.path.exists(source):
                shutil.copyfile(source, os.path.join(copy, STORE_FILE + suffix))
        connection = sqlite3.connect(os.path.join(copy, STORE_FILE))
        try:
            check = connection.execute("PRAGMA integrity_check").fetchone()[0]
            # The row in which the store records its own identity is the store's, not an entry.
            rows = dict(connection.execute("SELECT key, value FROM entries WHERE key <> ?", (STORE_IDENTITY,)).fetchall())
        finally:
            connection.close()
    return check, rows


def wait_for_stderr(process, text, timeout=20):
    """Reads the process's error output until `text` appears (True), it ends or `timeout` passes."""
    seen = b""
    deadline = time.monotonic() + timeout
    fd = process.stderr.fileno()
    while text.encode() not in seen:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            return False
        chunk = os.read(fd, 4096)
        if not chunk:
            return False
        seen += chunk
    return True


def wait_for_file_text(path, text, timeout=60, process=None):
    """Reads the file at `path` until `text` appears in it (True), `timeout` passes or `process`,
    when given, ends."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and (process is None or process.poll() is None):
        if os.path.exists(path):
            with open(path, encoding="utf-8", errors="replace") as f:
                if text in f.read():
                    return True
        time.sleep(0.05)
    return False


def read_png(path):
    """Width, height, channels and the unfiltered rows of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "unexpected PNG format"
        elif kind == b"IDAT":
            idat += body
    channels = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, row = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        previous = row
    return width, height, channels, rows


def play_in(binary, data_dir, script, *args, fast=True):
    """Runs the game headless (and fast, unless told otherwise) on `data_dir` with the timed
    script; returns the process, and the interface and the player's state at exit."""
    ui_path, state_path = os.path.join(data_dir, "ui.json"), os.path.join(data_dir, "state.json")
    result = run_in(binary, data_dir, script, "--dump-ui", ui_path, "--dump-state", state_path, *args, fast=fast)
    return result, read_json(ui_path), read_json(state_path)


def play_script(binary, script, *args):
    """Runs the game headless and fast in a fresh data folder with the timed script; returns the
    process, the interface and the player's state at exit, and the log."""
    with temp_dir() as tmp:
        result, ui, state = play_in(binary, tmp, script, *args)
        with open(os.path.join(tmp, "stratum.log"), encoding="utf-8") as f:
            log = f.read()
        return result, ui, state, log


def dump_state(binary, data_dir, *args):
    """Runs the game on `data_dir`; returns the process and the player's state it dumped at exit
    (None when it dumped none)."""
    path = os.path.join(data_dir, "state.json")
    if os.path.exists(path):
        os.remove(path)
    result = run(binary, "--data-dir", data_dir, "--dump-state", path, *args)
    return result, read_json(path) if os.path.exists(path) else None


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def texts(ui):
    """Each text of an interface dump by its path."""
    return {t["path"]: t["text"] for t in ui["texts"]}


def buttons(ui):
    """Each button of an interface dump by its path."""
    return {b["path"]: b for b in ui["buttons"]}


def run_in(binary, data_dir, script, *args, fast=True):
    """Runs the game headless (and fast, unless told otherwise) on `data_dir` with the timed
    script; returns the process."""
    script_path = os.path.join(data_dir, "script.txt")
    with open(script_path, "w", encoding="utf-8") as f:
        f.write(script)
    flags = ["--headless", "--fast"] if fast else ["--headless"]
    return run(binary, *flags, "--data-dir", data_dir, "--script", script_path, *args)


class DataDirTest(unittest.TestCase):
    """A test whose runs share one data folder, a fresh one for each test."""

    def setUp(self):
        self.tmp = temp_dir()
        self.data_dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()
