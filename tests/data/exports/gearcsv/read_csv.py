#!/usr/bin/env python3
"""Reads a CSV file as a spreadsheet would, with python's csv module, and prints JSON: the rows
as lists of fields, and whether the file starts with a byte-order mark, holds a carriage
return or misses its final line feed."""

import csv
import io
import json
import sys

data = open(sys.argv[1], "rb").read()
text = data.decode("utf-8")
rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
print(json.dumps({
    "rows": rows,
    "bom": data.startswith(b"\xef\xbb\xbf"),
    "cr": b"\r" in data,
    "finalLineFeed": data.endswith(b"\n"),
}))
