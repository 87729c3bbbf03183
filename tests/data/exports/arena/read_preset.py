#!/usr/bin/env python3
"""Reads an Arena Advanced Output preset with ElementTree and prints what a loader would take
from it as JSON: the texture size and, per output screen, its name, ids, input and output
rectangles and virtual device with the range of its size. Exits 1, with the reasons, when an
output screen is not one Screen with one Slice and one virtual device of its own size, when a
size lies outside its own range, or when an id repeats."""

import json
import sys
import xml.etree.ElementTree as ET


def rect(element):
    return [[float(v.get("x")), float(v.get("y"))] for v in element.findall("v")]


def main(path):
    root = ET.parse(path).getroot()
    problems = []
    texture = root.find("ScreenSetup/CurrentCompositionTextureSize")
    screens = []
    ids = []
    for screen in root.findall("ScreenSetup/screens/Screen"):
        slices = screen.findall("layers/Slice")
        devices = screen.findall("OutputDevice/OutputDeviceVirtual")
        name = screen.get("name")
        if len(slices) != 1 or len(devices) != 1:
            problems.append(f"{name}: {len(slices)} slices, {len(devices)} devices")
            continue
        piece, device = slices[0], devices[0]
        width, height = int(device.get("width")), int(device.get("height"))
        output = rect(piece.find("OutputRect"))
        if output != [[0, 0], [width, 0], [width, height], [0, height]]:
            problems.append(f"{name}: output rectangle {output} is not the device's {width} x {height}")
        for corners in ("src", "dst"):
            if rect(piece.find(f"Warper/Homography/{corners}")) != output:
                problems.append(f"{name}: homography {corners} is not the output rectangle")
        params = {p.get("name"): p.get("value") for p in device.findall("Params/ParamRange")}
        if params != {"Width": str(width), "Height": str(height)}:
            problems.append(f"{name}: device parameters {params}")
        ranges = {}
        for param in device.findall("Params/ParamRange"):
            limits = {r.get("name"): [float(r.get("min")), float(r.get("max"))] for r in param.findall("ValueRange")}
            ranges[param.get("name")] = limits.get("minMax")
            for kind, (low, high) in limits.items():
                if not low <= float(param.get("value")) <= high:
                    problems.append(f"{name}: {param.get('name')} {param.get('value')} outside its {kind} {low} to {high}")
        if screen.find("Params/Param[@name='Name']").get("value") != name:
            problems.append(f"{name}: the Name parameter differs")
        if device.get("name") != name or device.get("deviceId") != "Virtual" + name:
            problems.append(f"{name}: device named {device.get('name')!r}, {device.get('deviceId')!r}")
        ids += [screen.get("uniqueId"), piece.get("uniqueId"), device.get("idHash")]
        screens.append({
            "name": name,
            "ids": [int(screen.get("uniqueId")), int(piece.get("uniqueId")), int(device.get("idHash"))],
            "input": rect(piece.find("InputRect")),
            "size": [width, height],
            "bezier": rect(piece.find("Warper/BezierWarper/vertices")),
            "sizeRanges": ranges,
        })
    if len(set(ids)) != len(ids):
        problems.append("ids repeat")
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    print(json.dumps({"texture": [int(texture.get("width")), int(texture.get("height"))], "screens": screens}))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
