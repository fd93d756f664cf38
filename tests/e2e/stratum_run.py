"""Helpers for driving the built stratum binary from end-to-end tests."""

import os
import subprocess
import tempfile


def run(binary, *args, timeout=60):
    """Runs stratum headless-friendly and returns the completed process."""
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    return subprocess.run([binary, *args], capture_output=True, text=True, timeout=timeout, env=env)


def start(binary, *args):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    return subprocess.Popen([binary, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)


def temp_dir():
    return tempfile.TemporaryDirectory(prefix="stratum-e2e-")
