#!/usr/bin/env python3
"""The layer check run on small source trees: each breach is reported, allowed includes are not."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check_layers.py")

# Folder -> library, as the real tree's CMakeLists files name them; "" = no library of its own.
FOLDERS = {
    "model": "core",
    "wiring": "",
    "wiring/router": "core",
    "wiring/draw": "render",
    "wiring/ui": "ui",
    "store": "core",
    "grid": "render",
    "grid/ui": "ui",
    "app": "ui",
}


def make_tree(root, files):
    for folder, library in FOLDERS.items():
        os.makedirs(os.path.join(root, "src", folder), exist_ok=True)
        with open(os.path.join(root, "src", folder, "CMakeLists.txt"), "w") as f:
            f.write(f"vm_add_folder_sources(velmarind_{library})\n" if library else "add_subdirectory(x)\n")
    # Headers the files below include.
    for folder in (f for f, library in FOLDERS.items() if library):
        with open(os.path.join(root, "src", folder, "Thing.h"), "w") as f:
            f.write("#pragma once\n")
    widgets = os.path.join(root, "QtWidgets")
    os.makedirs(widgets)
    open(os.path.join(widgets, "QWidget"), "w").close()
    for path, text in files.items():
        full = os.path.join(root, "src", path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    return widgets


def run(files):
    with tempfile.TemporaryDirectory() as root:
        widgets = make_tree(root, files)
        out = subprocess.run([sys.executable, SCRIPT, os.path.join(root, "src"), "--widget-headers", widgets],
                             capture_output=True, text=True)
        return out.returncode, out.stdout


class LayerCheck(unittest.TestCase):
    def test_breaches_are_reported(self):
        cases = [
            ("model/A.h", '#include "wiring/router/Thing.h"\n', "model file includes"),
            ("model/A.h", '#include "store/Thing.h"\n', "model file includes"),
            ("store/A.cpp", '#include "grid/Thing.h"\n', "core file includes the render header"),
            ("wiring/router/A.cpp", '#include "../ui/Thing.h"\n', "core file includes the ui header"),
            ("grid/A.cpp", '#include "grid/ui/Thing.h"\n', "render file includes the ui header"),
            ("wiring/draw/A.h", '#include "app/Thing.h"\n', "render file includes the ui header"),
            ("grid/A.cpp", "#include <QWidget>\n", "render file includes the widget header <QWidget>"),
            ("store/A.cpp", "#  include <QtWidgets/QLabel>\n", "core file includes the widget header"),
            ("grid/new/A.cpp", '#include "app/Thing.h"\n', "render file includes the ui header"),
            ("wiring/A.cpp", "", "its folder adds it to no library"),
        ]
        for path, text, message in cases:
            with self.subTest(path=path, text=text):
                code, out = run({path: text})
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)
                self.assertIn(path, out)

    def test_allowed_includes_pass(self):
        code, out = run({
            "model/A.h": '#include "model/Thing.h"\n#include "Thing.h"\n#include <QColor>\n',
            "store/A.cpp": '#include "model/Thing.h"\n#include "wiring/router/Thing.h"\n',
            "grid/A.cpp": '#include "store/Thing.h"\n#include <QPainter>\n// #include "app/Thing.h" is not read\n',
            "grid/ui/A.cpp": '#include "grid/Thing.h"\n#include "app/Thing.h"\n#include <QWidget>\n',
            "wiring/draw/A.cpp": '#include "../router/Thing.h"\n#include "moc_A.cpp"\n',
        })
        self.assertEqual(code, 0, out)
        self.assertEqual(out, "")


if __name__ == "__main__":
    unittest.main()
