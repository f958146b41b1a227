#!/usr/bin/env python3
"""Prints the sweep's table as the Markdown tables of docs/levels/README.md: per mode and
thousand levels, and per mode and mark of the waves, the levels, mean kinds, the careful
model's wins and margins (share of the level's time left; its smallest over the block and
the mean of each level's smallest) and the sloppy model's share of runs won.

    tools/sweep/summary.py build/sweep/levels.csv[.gz]
"""
import csv
import gzip
import sys

MARKS = ["", "hard", "super hard", "relief"]


def read(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def wins(rows, column):
    """(runs won, runs) over the rows' "W/N" cells."""
    cells = [r[column].partition("/") for r in rows if r.get(column)]
    return sum(int(w) for w, _, _ in cells), sum(int(n) for _, _, n in cells)


def line(label, rows):
    margins = [float(r["margin_share"]) for r in rows if r["margin_share"] != ""]
    won, runs = wins(rows, "careful_won")
    sloppy_won, sloppy_runs = wins(rows, "sloppy_won")
    kinds = sum(int(r["kinds"]) for r in rows if r["kinds"]) / max(1, len(rows))
    low = f"{min(margins):.0%}" if margins else "-"
    mean = f"{sum(margins) / len(margins):.0%}" if margins else "-"
    sloppy = f"{sloppy_won / sloppy_runs:.0%}" if sloppy_runs else "-"
    return f"| {label} | {len(rows)} | {kinds:.1f} | {won}/{runs} | {low} / {mean} | {sloppy} |"


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    rows = read(sys.argv[1])
    modes = [m for m in ("triple", "pair") if any(r["mode"] == m for r in rows)]
    head = "| careful won | careful margin min / mean | sloppy won |\n"
    print("| mode | levels | swept | mean kinds " + head + "|---|---|---|---|---|---|---|")
    for mode in modes:
        mine = [r for r in rows if r["mode"] == mode]
        last = max(int(r["level"]) for r in mine)
        for first in range(1, last + 1, 1000):
            block = [r for r in mine if first <= int(r["level"]) < first + 1000]
            if block:
                print(f"| {mode} " + line(f"{first}–{min(first + 999, last)}", block))
    print()
    print("| mode | mark | levels | mean kinds " + head + "|---|---|---|---|---|---|---|")
    for mode in modes:
        for mark in MARKS:
            block = [r for r in rows if r["mode"] == mode and r["mark"] == mark]
            if block:
                print(f"| {mode} " + line(mark or "plain", block))
    print()
    margins = [float(r["margin_share"]) for r in rows if r["margin_share"] != ""]
    won, runs = wins(rows, "careful_won")
    levels_won = sum(1 for r in rows if r["careful_won"] and r["careful_won"].partition("/")[0]
                     == r["careful_won"].partition("/")[2])
    low = min(rows, key=lambda r: float(r["margin_share"] or 0))
    print(f"{len(rows)} levels; the careful model won every run on {levels_won} ({won}/{runs} runs); "
          f"smallest margin {min(margins):.1%} ({low['mode']} {low['level']})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
