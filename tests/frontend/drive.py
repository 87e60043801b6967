#!/usr/bin/env python3
"""Drives a glassfire run through the automation driver, for the front end's screenshots.

    xvfb-run -a -s "-screen 0 1280x720x24" tests/frontend/drive.py BUILD_DIR OUT_DIR

Starts from a fresh data folder: splash, consent, then the main menu, the settings, the
controls, the map, the gun screen and the store, one PNG each in OUT_DIR.
"""
import json
import os
import subprocess
import sys
import tempfile


class Run:
    def __init__(self, binary, data_dir, windowed=True):
        args = [binary, "--drive", "--seed", "1", "--data-dir", data_dir, "--window", "1280x720"]
        if not windowed:
            args.insert(1, "--headless")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError(f"{command} -> {answer}")
        return answer

    def advance(self, seconds):
        return self.send(op="advance", seconds=seconds, dt=1 / 30)

    def click(self, path):
        self.send(op="pointer", path=path, action="click")
        self.advance(0.1)

    def quit(self):
        self.send(op="quit")
        self.proc.wait(timeout=10)


def main():
    build, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as data:
        run = Run(os.path.join(build, "game", "glassfire"), data)
        run.send(op="setpref", key="levelreached", value=1)  # a won level: Play opens the map
        run.advance(7.5)   # the splash countdown
        run.advance(3.0)   # the consent screen opens 2.5 s into the menu
        run.click("Canvas/PermissionScreen/Card/Agree")
        run.advance(1.0)
        shots = [
            ("menu", None),
            ("settings", "Canvas/MainScreen/Settings"),
            ("controls", "Canvas/MainScreen/Controls"),
            ("map", "Canvas/MainScreen/Play"),
            ("guns", "Canvas/MainScreen/Guns"),
            ("store", "Canvas/MainScreen/Store"),
        ]
        for name, button in shots:
            if button:
                run.click(button)
                run.advance(1.0)
            run.send(op="screenshot", file=os.path.join(out, name + ".png"))
            if button:
                run.send(op="key", key="escape", down=True)
                run.advance(0.1)
                run.send(op="key", key="escape", down=False)
                run.advance(0.5)
        run.quit()


if __name__ == "__main__":
    main()
