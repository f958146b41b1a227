#!/usr/bin/env python3
"""Draws the sweep's table as one SVG: per mode, the careful model's time margin (share of the
level's time left) and the level's kinds against the level number, hard and relief levels
coloured; the sloppy model's wins per level; and a histogram of the careful margins.

    tools/sweep/plot.py build/sweep/levels.csv[.gz] docs/levels/difficulty.svg
"""
import csv
import gzip
import sys

WIDTH, PANEL_H, HIST_H, PAD = 900, 230, 200, 50
COLOURS = {"": "#8a8f98", "hard": "#e07b39", "super hard": "#c0392b", "relief": "#3c9d5d"}


def read(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def share(cell):
    wins, _, runs = cell.partition("/")
    return int(wins) / int(runs) if runs and int(runs) else 0.0


def panel(out, rows, title, top, last_level):
    """Margins as dots, kinds as a thin line on a second scale, sloppy wins as ticks below."""
    x0, x1 = PAD, WIDTH - PAD
    y0, y1 = top + PANEL_H, top + 20
    max_kinds = max((int(r["kinds"]) for r in rows if r["kinds"]), default=1)

    def x(level):
        return x0 + (x1 - x0) * (level - 1) / max(1, last_level - 1)

    def y(value):  # 0..1 margin share
        return y0 - (y0 - y1) * max(0.0, min(1.0, value))

    out.append(f'<text x="{x0}" y="{top + 12}" font-weight="bold">{title}</text>')
    out.append(f'<line x1="{x0}" y1="{y0}" x2="{x1}" y2="{y0}" stroke="#333"/>')
    out.append(f'<line x1="{x0}" y1="{y0}" x2="{x0}" y2="{y1}" stroke="#333"/>')
    for v in (0.1, 0.5, 1.0):
        out.append(f'<line x1="{x0}" y1="{y(v):.1f}" x2="{x1}" y2="{y(v):.1f}" stroke="#ddd"/>')
        out.append(f'<text x="{x0 - 6}" y="{y(v) + 4:.1f}" text-anchor="end" font-size="10">{v:.0%}</text>')
    out.append(f'<text x="{x0 - 40}" y="{(y0 + y1) / 2:.0f}" font-size="10" '
               f'transform="rotate(-90 {x0 - 40} {(y0 + y1) / 2:.0f})">careful margin</text>')
    for level in range(0, last_level + 1, max(500, last_level // 10)):
        if level:
            out.append(f'<text x="{x(level):.1f}" y="{y0 + 14}" text-anchor="middle" font-size="10">{level}</text>')
    kinds = [(int(r["level"]), int(r["kinds"])) for r in rows if r["kinds"]]
    if kinds:
        points = " ".join(f"{x(level):.1f},{y0 - (y0 - y1) * k / max_kinds:.1f}" for level, k in kinds)
        out.append(f'<polyline points="{points}" fill="none" stroke="#4a6fa5" stroke-width="0.6" opacity="0.6"/>')
        out.append(f'<text x="{x1 + 4}" y="{y1 + 4}" font-size="10" fill="#4a6fa5">{max_kinds} kinds</text>')
    for r in rows:
        if r["margin_share"] == "":
            continue
        level, m = int(r["level"]), float(r["margin_share"])
        out.append(f'<circle cx="{x(level):.1f}" cy="{y(m):.1f}" r="1.6" fill="{COLOURS.get(r["mark"], "#000")}"/>')
        sloppy = share(r.get("sloppy_won", "0/0"))
        out.append(f'<line x1="{x(level):.1f}" y1="{y0 + 24}" x2="{x(level):.1f}" y2="{y0 + 24 - 10 * sloppy:.1f}" '
                   f'stroke="{COLOURS.get(r["mark"], "#000")}" stroke-width="0.8"/>')
    out.append(f'<text x="{x1 + 4}" y="{y0 + 24}" font-size="10">sloppy wins</text>')


def histogram(out, rows, top):
    x0, x1 = PAD, WIDTH - PAD
    y0 = top + HIST_H
    bins = [0] * 20
    for r in rows:
        if r["margin_share"] != "":
            bins[min(19, int(float(r["margin_share"]) * 20))] += 1
    peak = max(bins) or 1
    width = (x1 - x0) / len(bins)
    out.append(f'<text x="{x0}" y="{top + 12}" font-weight="bold">careful margins, both modes '
               f'(levels per 5 % of the time left)</text>')
    for i, n in enumerate(bins):
        h = (HIST_H - 40) * n / peak
        fill = "#c0392b" if i < 2 else "#4a6fa5"
        out.append(f'<rect x="{x0 + i * width + 1:.1f}" y="{y0 - h:.1f}" width="{width - 2:.1f}" '
                   f'height="{h:.1f}" fill="{fill}"/>')
        out.append(f'<text x="{x0 + (i + 0.5) * width:.1f}" y="{y0 + 12}" text-anchor="middle" '
                   f'font-size="9">{i * 5}</text>')
        if n:
            out.append(f'<text x="{x0 + (i + 0.5) * width:.1f}" y="{y0 - h - 3:.1f}" text-anchor="middle" '
                       f'font-size="9">{n}</text>')


def main():
    if len(sys.argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    rows = read(sys.argv[1])
    modes = [m for m in ("triple", "pair") if any(r["mode"] == m for r in rows)]
    last_level = max((int(r["level"]) for r in rows), default=1)
    height = PAD + len(modes) * (PANEL_H + 60) + HIST_H + PAD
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
        top += PANEL_H + 60
    histogram(out, rows, top)
    out.append("</svg>")
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
