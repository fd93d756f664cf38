#!/usr/bin/env python3
"""Turns a real game's store into seeds of both fuzz targets.

    fuzz/seeds_from_store.py DATA_DIR NAME [--key KEY]

writes fuzz/corpus/save_loading/NAME-KEY for each saved entry (in the loader target's input form:
the key's index, then the entry unscrambled behind an odd byte) and fuzz/corpus/preferences_store/NAME
(the database file, with its write-ahead log behind the marker when the game left one)."""

import argparse
import base64
import os
import sqlite3

KEYS = ["money", "crystals", "experience", "fractionalPartOfExperience", "level", "tunnels", "upgrades",
        "skills", "crystalsPanel", "doubleIncome", "tutorial", "powerUps", "savedAt"]
WAL_MARKER = b"\n--stratum-wal--\n"
CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def unscrambled(value, key):
    data = base64.b64decode(value, validate=True)
    return bytes(b ^ key[i % len(key)] for i, b in enumerate(data))


def loader_seeds(store, key):
    # Read only, so that opening it cannot checkpoint the game's own files.
    connection = sqlite3.connect(f"file:{store}?mode=ro", uri=True)
    try:
        rows = dict(connection.execute("SELECT key, value FROM entries").fetchall())
    finally:
        connection.close()
    return {name: bytes([index]) + b"\x01" + unscrambled(rows["savegame " + name], key)
            for index, name in enumerate(KEYS) if "savegame " + name in rows}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("data_dir")
    parser.add_argument("name")
    parser.add_argument("--key", default="s7M", help="the build's scramble key")
    args = parser.parse_args()
    store = os.path.join(args.data_dir, "preferences.sqlite3")
    with open(store, "rb") as f:
        database = f.read()
    wal = store + "-wal"
    if os.path.exists(wal) and os.path.getsize(wal) > 0:
        with open(wal, "rb") as f:
            database += WAL_MARKER + f.read()
    os.makedirs(os.path.join(CORPUS, "preferences_store"), exist_ok=True)
    with open(os.path.join(CORPUS, "preferences_store", args.name), "wb") as f:
        f.write(database)
    os.makedirs(os.path.join(CORPUS, "save_loading"), exist_ok=True)
    for name, content in loader_seeds(store, args.key.encode("ascii")).items():
        with open(os.path.join(CORPUS, "save_loading", f"{args.name}-{name}"), "wb") as f:
            f.write(content)


if __name__ == "__main__":
    main()
