#!/usr/bin/env python3
"""Makes docs/main-window.png, the README's picture of the main window: the real program, offscreen
on a 1440 x 900 screen, opening a project of the tests as a file manager would, grabbed through its
test driver. Usage: scripts/readme_screenshot.py [build folder] (default: build)."""

import json
import os
import select
import subprocess
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build")
program = os.path.join(build, "src", "velmarind")
project = os.path.join(root, "tests", "data", "projects", "groups.ledproject")
target = os.path.join(root, "docs", "main-window.png")


def lines(process, timeout=15.0):
    buffer, end = b"", time.monotonic() + timeout
    while time.monotonic() < end:
        if b"\n" in buffer:
            line, buffer = buffer.split(b"\n", 1)
            yield line.decode().strip()
            continue
        ready, _, _ = select.select([process.stdout], [], [], 0.1)
        if ready:
            chunk = os.read(process.stdout.fileno(), 4096)
            if not chunk:
                return
            buffer += chunk


with tempfile.TemporaryDirectory() as home:
    # The tests' project, with its group named as a user would name it.
    with open(project) as f:
        data = json.load(f)
    for wall in data["walls"]:
        if wall.get("processorGroupID"):
            wall["groupName"] = "Main Wall"
    shown = os.path.join(home, "Main Stage.ledproject")
    with open(shown, "w") as f:
        json.dump(data, f)
    screen = os.path.join(home, "screen.json")
    with open(screen, "w") as f:
        json.dump({"screens": [{"name": "main", "x": 0, "y": 0, "width": 1440, "height": 900,
                                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}, f)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen:configfile=" + screen, HOME=home,
               XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CACHE_HOME=os.path.join(home, "cache"), VELMARIND_TEST_DRIVER="1")
    process = subprocess.Popen([program, shown], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    reports = lines(process)
    if next(reports, "") != "ready":
        sys.exit("the program did not start")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    # The project opens in the first turns of the event loop; ask until the welcome screen is gone.
    for _ in range(50):
        process.stdin.write(b"welcome\n")
        process.stdin.flush()
        if next(reports, "") == "welcome 0":
            break
        time.sleep(0.1)
    process.stdin.write(("grab " + target + "\n").encode())
    process.stdin.flush()
    answer = next(reports, "")
    process.stdin.write(b"close\n")
    process.stdin.flush()
    process.wait(10)
    if answer != "grabbed":
        sys.exit("no picture: " + answer)
    print(target)
