#!/usr/bin/env python3
"""Reads an SVG template with ElementTree and prints as JSON the document's width and height; in
document order every group placed by a translate: its id, its place on the document (the
translates of the groups it stands in added up), and the width and height of the first rectangle
inside it; and every rectangle in a group without a clip path, at its place on the document."""

import json
import re
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2000/svg}"
TRANSLATE = re.compile(r"translate\((-?\d+),(-?\d+)\)")


def first_rect(element):
    for rect in element.iter(NS + "rect"):
        return int(rect.get("width")), int(rect.get("height"))
    return 0, 0


def walk(element, x, y, regions, rects):
    for child in element:
        if child.tag == NS + "rect" and "clip-path" not in element.attrib:
            rects.append({"x": x + int(child.get("x", "0")), "y": y + int(child.get("y", "0")),
                          "w": int(child.get("width")), "h": int(child.get("height"))})
        if child.tag != NS + "g":
            continue
        cx, cy = x, y
        moved = TRANSLATE.fullmatch(child.get("transform", ""))
        if moved:
            cx, cy = x + int(moved.group(1)), y + int(moved.group(2))
            w, h = first_rect(child)
            regions.append({"id": child.get("id"), "x": cx, "y": cy, "w": w, "h": h})
        walk(child, cx, cy, regions, rects)


def main(path):
    root = ET.parse(path).getroot()
    regions = []
    rects = []
    walk(root, 0, 0, regions, rects)
    print(json.dumps({"width": int(root.get("width")), "height": int(root.get("height")), "regions": regions,
                      "rects": rects}))


if __name__ == "__main__":
    main(sys.argv[1])
