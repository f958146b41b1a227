#!/usr/bin/env python3
"""Draws the sweep's table as one SVG. Per mode, against the level number in blocks of levels:
the careful model's time margin (share of the level's time left) for each mark of the waves
(plain, hard, super hard, relief) as the block's mean (a line) and its smallest (dots), the
level's kinds, and below it the sloppy model's win rate per mark; then a histogram of the
careful margins of every level of both modes.

    tools/sweep/plot.py build/sweep/levels.csv[.gz] docs/levels/difficulty.svg
"""
import csv
import gzip
import math
import sys

WIDTH, PANEL_H, WINS_H, HIST_H, PAD = 900, 230, 70, 200, 50
BLOCKS = 100  # per panel: a block is every 50th level of a full sweep
COLOURS = {"": "#8a8f98", "hard": "#e07b39", "super hard": "#c0392b", "relief": "#3c9d5d"}
GOAL = 0.1  # the smallest margin the careful model must keep


def read(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def share(cell):
    wins, _, runs = cell.partition("/")
    return int(wins) / int(runs) if runs and int(runs) else 0.0


def blocks_of(rows, last_level):
    """{mark: [(block's first level, rows)]}, and every row by block, in level order."""
    size = max(1, math.ceil(last_level / BLOCKS))
    by_mark, all_rows = {}, {}
    for r in rows:
        start = (int(r["level"]) - 1) // size * size + 1
        by_mark.setdefault(r["mark"], {}).setdefault(start, []).append(r)
        all_rows.setdefault(start, []).append(r)
    return ({m: sorted(b.items()) for m, b in by_mark.items()}, sorted(all_rows.items()), size)


def axes(out, x0, x1, y0, y1, last_level, x):
    out.append(f'<line x1="{x0}" y1="{y0}" x2="{x1}" y2="{y0}" stroke="#333"/>')
    out.append(f'<line x1="{x0}" y1="{y0}" x2="{x0}" y2="{y1}" stroke="#333"/>')
    for level in range(0, last_level + 1, max(500, last_level // 10)):
        if level:
            out.append(f'<text x="{x(level):.1f}" y="{y0 + 14}" text-anchor="middle" font-size="10">{level}</text>')


def panel(out, rows, title, top, last_level):
    x0, x1 = PAD, WIDTH - PAD
    y0, y1 = top + PANEL_H, top + 20
    by_mark, by_block, size = blocks_of(rows, last_level)

    def x(level):
        return x0 + (x1 - x0) * (level - 1) / max(1, last_level - 1)

    def y(value):  # 0..1 margin share
        return y0 - (y0 - y1) * max(0.0, min(1.0, value))

    out.append(f'<text x="{x0}" y="{top + 12}" font-weight="bold">{title}: careful margin per mark '
               f'(line: mean, dots: smallest, per {size} levels)</text>')
    axes(out, x0, x1, y0, y1, last_level, x)
    for v in (GOAL, 0.5, 1.0):
        stroke = "#c0392b" if v == GOAL else "#ddd"
        out.append(f'<line x1="{x0}" y1="{y(v):.1f}" x2="{x1}" y2="{y(v):.1f}" stroke="{stroke}" '
                   f'stroke-dasharray="{"4 3" if v == GOAL else ""}"/>')
        out.append(f'<text x="{x0 - 6}" y="{y(v) + 4:.1f}" text-anchor="end" font-size="10">{v:.0%}</text>')
    max_kinds = max((int(r["kinds"]) for r in rows if r["kinds"]), default=1)
    kinds = [(start + size / 2, sum(int(r["kinds"]) for r in b) / len(b))
             for start, b in by_block if all(r["kinds"] for r in b)]
    if kinds:
        points = " ".join(f"{x(level):.1f},{y0 - (y0 - y1) * k / max_kinds:.1f}" for level, k in kinds)
        out.append(f'<polyline points="{points}" fill="none" stroke="#4a6fa5" stroke-width="1.2" '
                   f'stroke-dasharray="2 2"/>')
        out.append(f'<text x="{x1 + 4}" y="{y1 + 4}" font-size="10" fill="#4a6fa5">{max_kinds}</text>')
        out.append(f'<text x="{x1 + 4}" y="{y1 + 16}" font-size="10" fill="#4a6fa5">kinds</text>')
    for mark, blocks in by_mark.items():
        colour = COLOURS.get(mark, "#000")
        means, lows = [], []
        for start, b in blocks:
            margins = [float(r["margin_share"]) for r in b if r["margin_share"] != ""]
            if margins:
                means.append((start + size / 2, sum(margins) / len(margins)))
                lows.append((start + size / 2, min(margins)))
        if means:
            points = " ".join(f"{x(level):.1f},{y(m):.1f}" for level, m in means)
            out.append(f'<polyline points="{points}" fill="none" stroke="{colour}" stroke-width="1.4"/>')
        for level, m in lows:
            out.append(f'<circle cx="{x(level):.1f}" cy="{y(m):.1f}" r="1.8" fill="{colour}"/>')
    wins(out, by_mark, size, y0 + 30, x, x0, x1)


def wins(out, by_mark, size, top, x, x0, x1):
    """The sloppy model's win rate per block and mark."""
    y0, y1 = top + WINS_H, top + 10
    out.append(f'<text x="{x0}" y="{top + 4}" font-size="11">sloppy model: share of runs won per mark</text>')
    out.append(f'<line x1="{x0}" y1="{y0}" x2="{x1}" y2="{y0}" stroke="#333"/>')
    for v in (0.5, 1.0):
        yy = y0 - (y0 - y1) * v
        out.append(f'<line x1="{x0}" y1="{yy:.1f}" x2="{x1}" y2="{yy:.1f}" stroke="#eee"/>')
        out.append(f'<text x="{x0 - 6}" y="{yy + 4:.1f}" text-anchor="end" font-size="10">{v:.0%}</text>')
    for mark, blocks in by_mark.items():
        points = []
        for start, b in blocks:
            cells = [r["sloppy_won"] for r in b if r.get("sloppy_won")]
            runs = sum(int(c.partition("/")[2]) for c in cells)
            if runs:
                rate = sum(int(c.partition("/")[0]) for c in cells) / runs
                points.append(f"{x(start + size / 2):.1f},{y0 - (y0 - y1) * rate:.1f}")
        if points:
            out.append(f'<polyline points="{" ".join(points)}" fill="none" stroke="{COLOURS.get(mark, "#000")}" '
                       f'stroke-width="1.2"/>')


def histogram(out, rows, top):
    x0, x1 = PAD, WIDTH - PAD
    y0 = top + HIST_H
    bins = [0] * 40
    for r in rows:
        if r["margin_share"] != "":
            bins[min(len(bins) - 1, int(float(r["margin_share"]) * len(bins)))] += 1
    peak = max(bins) or 1
    width = (x1 - x0) / len(bins)
    out.append(f'<text x="{x0}" y="{top + 12}" font-weight="bold">careful margins of {sum(bins)} levels, '
               f'both modes (levels per 2.5 % of the time left; red: below the {GOAL:.0%} goal)</text>')
    for i, n in enumerate(bins):
        h = (HIST_H - 40) * n / peak
        fill = "#c0392b" if (i + 1) / len(bins) <= GOAL else "#4a6fa5"
        out.append(f'<rect x="{x0 + i * width + 0.5:.1f}" y="{y0 - h:.1f}" width="{width - 1:.1f}" '
                   f'height="{h:.1f}" fill="{fill}"/>')
        if i % 4 == 0:
            out.append(f'<text x="{x0 + i * width:.1f}" y="{y0 + 12}" text-anchor="middle" '
                       f'font-size="9">{i / len(bins):.0%}</text>')
        if n:
            out.append(f'<text x="{x0 + (i + 0.5) * width:.1f}" y="{y0 - h - 3:.1f}" text-anchor="middle" '
                       f'font-size="8">{n}</text>')


def main():
    if len(sys.argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    rows = read(sys.argv[1])
    modes = [m for m in ("triple", "pair") if any(r["mode"] == m for r in rows)]
    last_level = max((int(r["level"]) for r in rows), default=1)
    panel_h = PANEL_H + WINS_H + 70
    height = PAD + len(modes) * panel_h + HIST_H + PAD
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{height}" '
           f'font-family="sans-serif" font-size="12">',
           f'<rect width="{WIDTH}" height="{height}" fill="white"/>']
    legend_x = PAD
    for mark, colour in COLOURS.items():
        out.append(f'<circle cx="{legend_x}" cy="20" r="4" fill="{colour}"/>')
        out.append(f'<text x="{legend_x + 8}" y="24">{mark or "plain"}</text>')
        legend_x += 110
    top = PAD
    for mode in modes:
        panel(out, [r for r in rows if r["mode"] == mode], f"{mode} mode", top, last_level)
        top += panel_h
    histogram(out, rows, top)
    out.append("</svg>")
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
