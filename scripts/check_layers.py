#!/usr/bin/env python3
"""Fails when a file includes a header from a layer above its own.

A folder's layer is the library its CMakeLists.txt adds sources to (velmarind_core,
velmarind_render or velmarind_ui); a folder without one takes its nearest parent's.
Rules: a file includes only from its own layer or lower; model/ includes only model/;
core and render include no widget header (any header name found in a widget module's
include folder, or a path through that module).
"""

import argparse
import os
import re
import sys

LAYERS = ["core", "render", "ui"]
LIBRARY = re.compile(r"(?:vm_add_folder_sources|target_sources)\s*\(\s*velmarind_(core|render|ui)\b")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def folder_layer(src, folder, cache):
    """The layer of a folder under src, or None when no CMakeLists up to src names one."""
    if folder in cache:
        return cache[folder]
    layer = None
    cmake = os.path.join(src, folder, "CMakeLists.txt")
    if os.path.isfile(cmake):
        with open(cmake, encoding="utf-8") as f:
            found = set(LIBRARY.findall(f.read()))
        if len(found) == 1:
            layer = found.pop()
    if layer is None and folder:
        layer = folder_layer(src, os.path.dirname(folder), cache)
    cache[folder] = layer
    return layer


def widget_header_names(dirs):
    names = set()
    modules = set()
    for d in dirs:
        d = d.rstrip("/")
        modules.add(os.path.basename(d))
        if os.path.isdir(d):
            names.update(os.listdir(d))
    return names, modules


def resolve(src, including_folder, target):
    """The included file's folder relative to src, or None when it is not one of ours."""
    for base in (os.path.join(src, including_folder), src):
        path = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(path):
            rel = os.path.relpath(path, src)
            if rel.startswith(".."):
                return None
            return os.path.dirname(rel)
    return None


def in_folder(folder, top):
    return folder == top or folder.startswith(top + os.sep)


def check(src, widget_dirs):
    widget_names, widget_modules = widget_header_names(widget_dirs)
    cache = {}
    problems = []
    for root, _dirs, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            folder = os.path.dirname(rel)
            layer = folder_layer(src, folder, cache)
            if layer is None:
                problems.append(f"{rel}: its folder adds it to no library")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
            for number, line in enumerate(lines, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, target = m.groups()
                where = f"{rel}:{number}"
                if kind == "<":
                    module = target.split("/")[0] if "/" in target else None
                    if layer != "ui" and (module in widget_modules or (module is None and target in widget_names)):
                        problems.append(f"{where}: {layer} file includes the widget header <{target}>")
                    continue
                included = resolve(src, folder, target)
                if included is None:
                    continue
                if in_folder(folder, "model") and not in_folder(included, "model"):
                    problems.append(f'{where}: model file includes "{target}" from {included}/')
                    continue
                other = folder_layer(src, included, cache)
                if other is not None and LAYERS.index(other) > LAYERS.index(layer):
                    problems.append(f'{where}: {layer} file includes the {other} header "{target}"')
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("src", help="the source folder")
    parser.add_argument("--widget-headers", action="append", default=[],
                        help="include folder of a widget module (repeatable)")
    args = parser.parse_args()
    problems = check(os.path.abspath(args.src), args.widget_headers)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
