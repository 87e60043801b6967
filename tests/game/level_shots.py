#!/usr/bin/env python3
"""Screenshots of levels in play, for looking at how each map section's levels look.

    xvfb-run -a -s "-screen 0 1280x720x24" tests/game/level_shots.py BUILD_DIR OUT_DIR [LEVEL...]

Opens each level from a fresh data folder, presses play on the objective panel, lets the
targets move for two seconds and saves OUT_DIR/level_<n>.png. Without levels given: the
fourth level of every section (4, 16, 28, ... 88).
"""
import json
import os
import subprocess
import sys
import tempfile


def shoot(binary, level, out):
    with tempfile.TemporaryDirectory() as data:
        args = [binary, "--drive", "--seed", "1", "--data-dir", data, "--window", "1280x720", "--level", str(level)]
        proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

        def send(**command):
            proc.stdin.write(json.dumps(command) + "\n")
            proc.stdin.flush()
            answer = json.loads(proc.stdout.readline())
            if not answer.get("ok"):
                raise RuntimeError(f"level {level}: {command} -> {answer}")
            return answer

        send(op="advance", seconds=0.5, dt=1 / 30)
        send(op="pointer", path="Canvas/ObjectivePanel/Card/PlayButton", action="click")
        send(op="advance", seconds=2.0, dt=1 / 30)
        send(op="screenshot", file=os.path.join(out, f"level_{level}.png"))
        send(op="quit")
        proc.wait(timeout=10)


def main():
    build, out = sys.argv[1], sys.argv[2]
    levels = [int(n) for n in sys.argv[3:]] or list(range(4, 97, 12))
    os.makedirs(out, exist_ok=True)
    for level in levels:
        shoot(os.path.join(build, "game", "glassfire"), level, out)


if __name__ == "__main__":
    main()
