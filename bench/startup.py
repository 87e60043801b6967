#!/usr/bin/env python3
"""Start-up against a bare SDL window: the whole process, from launch to its first frame on
screen, for the game (a returning player: its data folder already made) and for
bench/bare_window, which opens the same kind of window and swaps once. Both print the
steady clock at that frame; the launch is read on the same clock. Runs alternate; the
medians are printed with their ratio.
Run: xvfb-run -a -s "-screen 0 1280x800x24" bench/startup.py [BUILD_DIR] [RUNS]"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

MARK = re.compile(rb"first frame on screen at ([0-9.]+) s of the steady clock")


def first_frame_ms(command):
    began = time.monotonic()  # CLOCK_MONOTONIC, the steady clock of both programs
    run = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)
    found = MARK.search(run.stderr)
    if run.returncode != 0 or not found:
        sys.exit(f"startup.py: {command[0]} showed no first frame (exit {run.returncode}):\n"
                 + run.stderr.decode(errors="replace")[-2000:])
    return 1000.0 * (float(found.group(1)) - began)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "build")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    if not os.environ.get("DISPLAY"):
        sys.exit("startup.py: needs an X display: run it under xvfb-run")
    with tempfile.TemporaryDirectory() as data:
        game = [os.path.join(build, "game", "glassfire"), "--frames", "1", "--window", "1280x720", "--data-dir", data]
        bare = [os.path.join(build, "bench", "bare_window")]
        first_frame_ms(game)  # makes the saved record: later runs start as a returning player does
        times = {"game": [], "bare": []}
        for _ in range(runs):
            times["game"].append(first_frame_ms(game))
            times["bare"].append(first_frame_ms(bare))
    median = {name: statistics.median(values) for name, values in times.items()}
    for name, values in times.items():
        print(f"{name}: median {median[name]:.1f} ms, min {min(values):.1f}, max {max(values):.1f} ({runs} runs)")
    print(f"game / bare window: {median['game'] / median['bare']:.2f}x")


if __name__ == "__main__":
    main()
