#!/usr/bin/env python3
"""Reads a report's CSV and JSON back with Python's own csv and json modules
and checks that they hold the same table: one header row of unique
snake_case keys, the JSON rows with those keys in that order, every column
of one kind (numbers, text or flags, with empty cells null), and each CSV
cell the JSON value written out. Prints "ok ROWS" or the faults found.

Usage: check_report_formats.py NAME REPORT.csv REPORT.json
"""
import csv
import json
import math
import re
import sys

SNAKE = re.compile(r"^[a-z][a-z0-9]*(_[a-z0-9]+)*$")


def main():
    name, csv_path, json_path = sys.argv[1:4]
    faults = []
    with open(csv_path, newline="", encoding="utf-8") as f:
        table = list(csv.reader(f))
    with open(json_path, encoding="utf-8") as f:
        report = json.load(f)
    header, rows = table[0], table[1:]
    if len(set(header)) != len(header):
        faults.append("repeated keys in the header: %s" % header)
    faults += ["key %r is not snake_case" % k for k in header if not SNAKE.match(k)]
    if report.get("report") != name:
        faults.append("the JSON names the report %r" % report.get("report"))
    if not isinstance(report.get("options"), dict):
        faults.append("the JSON has no options object")
    json_rows = report.get("rows")
    if not isinstance(json_rows, list) or len(json_rows) != len(rows):
        faults.append("the JSON has %s rows, the CSV %d" % (
            len(json_rows) if isinstance(json_rows, list) else "no", len(rows)))
        json_rows = []
    kinds = {}
    for i, (cells, obj) in enumerate(zip(rows, json_rows), start=1):
        if list(obj.keys()) != header:
            faults.append("row %d: JSON keys %s" % (i, list(obj.keys())))
            continue
        if len(cells) != len(header):
            faults.append("row %d: %d CSV cells" % (i, len(cells)))
            continue
        for key, cell in zip(header, cells):
            value = obj[key]
            if value is None:
                if cell != "":
                    faults.append("row %d %s: CSV %r, JSON null" % (i, key, cell))
                continue
            kind = "flag" if isinstance(value, bool) else (
                "number" if isinstance(value, (int, float)) else "text")
            kinds.setdefault(key, set()).add(kind)
            if kind == "flag":
                same = cell == ("true" if value else "false")
            elif kind == "number":
                try:
                    number = float(cell)
                    same = math.isfinite(number) and number == float(value)
                except ValueError:
                    same = False
            else:
                same = cell == value
            if not same:
                faults.append("row %d %s: CSV %r, JSON %r" % (i, key, cell, value))
    for key, found in kinds.items():
        if len(found) > 1:
            faults.append("column %s holds %s" % (key, sorted(found)))
    if faults:
        print("\n".join(faults[:20]))
        return 1
    print("ok %d" % len(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
