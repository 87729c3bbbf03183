#!/usr/bin/env python3
"""Installs the build stripped into a temporary /usr-like prefix as `make install` does, checks what
the desktop reads (the desktop entry, the icon, the project file type) with the desktop's own tools,
that the network module lies where the installed program looks for it and that no debug
information was installed, then starts the installed program with a project file on its command
line, as a file manager does."""

import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

build_dir, data_dir = sys.argv[1], sys.argv[2]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


class Program:
    """The installed program, driven through its test driver."""

    def __init__(self, executable, argument, home):
        env = dict(os.environ)
        env.update({
            "QT_QPA_PLATFORM": "offscreen",
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, "config"),
            "XDG_DATA_HOME": os.path.join(home, "data"),
            "XDG_CACHE_HOME": os.path.join(home, "cache"),
            "VELMARIND_TEST_DRIVER": "1",
        })
        self.process = subprocess.Popen([executable, argument], env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.buffer = b""

    def send(self, command):
        self.process.stdin.write((command + "\n").encode())
        self.process.stdin.flush()

    def line(self, timeout=10.0):
        end = time.monotonic() + timeout
        while b"\n" not in self.buffer and time.monotonic() < end:
            ready, _, _ = select.select([self.process.stdout], [], [], 0.1)
            if ready:
                chunk = os.read(self.process.stdout.fileno(), 4096)
                if not chunk:
                    break
                self.buffer += chunk
        if b"\n" not in self.buffer:
            return ""
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode().strip()

    def ask(self, command):
        self.send(command)
        return self.line()

    def ask_until(self, command, expected, timeout=10.0):
        # The file is read off the window's thread: the driver may be ready before it is in place.
        end = time.monotonic() + timeout
        answer = self.ask(command)
        while answer != expected and time.monotonic() < end:
            time.sleep(0.1)
            answer = self.ask(command)
        return answer

    def quit(self):
        self.send("close")
        try:
            return self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            return None


def debug_sections(path):
    """The names of the ELF file's debug sections, as readelf lists them."""
    result = subprocess.run(["readelf", "-S", "-W", path], capture_output=True, text=True)
    check(result.returncode == 0, "readelf -S %s: %s" % (path, result.stderr))
    return [word for line in result.stdout.splitlines() for word in line.split()
            if word.startswith((".debug", ".zdebug"))]


with tempfile.TemporaryDirectory() as root, tempfile.TemporaryDirectory() as home:
    prefix = os.path.join(root, "usr")
    subprocess.run(["cmake", "--install", build_dir, "--prefix", prefix, "--strip"], check=True,
                   stdout=subprocess.DEVNULL)

    program = os.path.join(prefix, "bin", "velmarind")
    desktop = os.path.join(prefix, "share", "applications", "velmarind.desktop")
    mime = os.path.join(prefix, "share", "mime", "packages", "velmarind.xml")
    icon = os.path.join(prefix, "share", "icons", "hicolor", "512x512", "apps", "velmarind.png")
    for path in (program, desktop, mime, icon):
        check(os.path.isfile(path), "not installed: " + os.path.relpath(path, prefix))
    modules = [os.path.join(folder, f) for folder, _, files in os.walk(prefix) for f in files
               if "velmarind_http" in f]
    module = os.path.join(prefix, "lib", "velmarind", "libvelmarind_http.so")
    check(modules == [module], "the network module is installed once, as lib/velmarind/libvelmarind_http.so: %s"
          % [os.path.relpath(m, prefix) for m in modules])

    # Stripped: the build keeps the debug information, the install does not.
    check(debug_sections(os.path.join(build_dir, "src", "velmarind")) != [], "the build has debug information")
    for path in (program, module):
        if os.path.isfile(path):
            sections = debug_sections(path)
            check(sections == [], "%s is installed with debug sections %s" % (os.path.relpath(path, prefix), sections))

    # The desktop's own tools read what was installed.
    result = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
    check(result.returncode == 0 and not result.stdout.strip(), "desktop-file-validate: " + result.stdout + result.stderr)
    entry = open(desktop, encoding="utf-8").read()
    for line in ("Exec=velmarind %f", "Categories=Graphics;Engineering;", "MimeType=application/x-velmarind-project;",
                 "Icon=velmarind"):
        check(line in entry.splitlines(), "desktop entry lacks " + line)
    result = subprocess.run(["xmllint", "--noout", mime], capture_output=True, text=True)
    check(result.returncode == 0, "xmllint: " + result.stderr)
    mime_db = os.path.join(prefix, "share", "mime")
    result = subprocess.run(["update-mime-database", mime_db], capture_output=True, text=True)
    check(result.returncode == 0, "update-mime-database: " + result.stderr)
    globs = open(os.path.join(mime_db, "globs2"), encoding="utf-8").read() if result.returncode == 0 else ""
    check(any(l.endswith(":application/x-velmarind-project:*.ledproject") for l in globs.splitlines()),
          "the mime database maps *.ledproject to application/x-velmarind-project")
    try:
        from PIL import Image
        with Image.open(icon) as image:
            check(image.size == (512, 512), "the icon's size matches its folder: %s" % (image.size,))
    except ImportError:
        failures.append("python3-pil is missing")

    # A good project on the command line: opened, the welcome screen gone, its name the file's.
    project = os.path.join(home, "Main Stage.ledproject")
    shutil.copy(os.path.join(data_dir, "projects", "groups.ledproject"), project)
    running = Program(program, project, home)
    check(running.line() == "ready", "the installed program starts")
    check(running.ask_until("welcome", "welcome 0") == "welcome 0", "a good file ends the welcome screen")
    check(running.ask("state") == "state dirty=0 name=Main Stage", "the project opened is the file's")
    # The module the first request would load is the installed one.
    found = running.ask("http-module")
    check(found == "http-module " + os.path.realpath(module), "the program looks where the module is: %r" % found)
    check(running.quit() == 0, "the installed program quits with status 0")

    # A bad file: the open-failure alert says why, and the welcome screen stays.
    broken = os.path.join(home, "Broken.ledproject")
    with open(broken, "w") as f:
        f.write("{ not json")
    running = Program(program, broken, home)
    # The driver's "ready" and the alert come in the same first turns, in either order.
    first = [running.line(), running.line()]
    check("ready" in first, "the installed program starts with a bad file: %r" % first)
    check(any(l.startswith("shown alert: ") for l in first), "a bad file is reported: %r" % first)
    running.send("click OK")
    check(running.ask("welcome") == "welcome 1", "a bad file leaves the welcome screen up")
    check(running.quit() == 0, "quits with status 0 after a bad file")

if failures:
    print("\n".join("FAIL: " + f for f in failures))
    sys.exit(1)
print("install: all checks passed")
