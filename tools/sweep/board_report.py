#!/usr/bin/env python3
"""Reads the settled drop of many levels with the game's --board-report and sums it up.

One headless run per level, mode and size (the drop alone, before any tap); every line the game
writes goes to --out, then a table per mode and size: levels read, objects outside the board's free
rectangle, and the smallest spread over the levels with at least --min-objects objects.

Run: python3 tools/sweep/board_report.py --game build/release-tests/quillo3d --out board.jsonl
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

SCENES = {800: "NewGameMode", 900: "Game"}  # the triple mode and the pair mode


def parse_levels(text):
    """"1-100,150-5000/50" -> 1..100 and every 50th level from 150 to 5000."""
    levels = set()
    for part in text.split(","):
        rng, _, step = part.partition("/")
        first, _, last = rng.partition("-")
        levels.update(range(int(first), int(last or first) + 1, int(step or 1)))
    return sorted(levels)


def read_one(game, mode, level, size, seconds):
    with tempfile.TemporaryDirectory() as work:
        report = os.path.join(work, "board.jsonl")
        cmd = [game, "--headless", "--data-dir", os.path.join(work, "data"), "--scene", SCENES[mode], "--mode",
               str(mode), "--level", str(level), "--size", size, "--seconds", str(seconds), "--board-report", report]
        run = subprocess.run(cmd, env=dict(os.environ, SDL_AUDIODRIVER="dummy"), capture_output=True, text=True)
        if run.returncode != 0 or not os.path.exists(report):
            return None, f"mode {mode} level {level} {size}: exit {run.returncode} {run.stderr.strip()[-300:]}"
        with open(report) as f:
            lines = [json.loads(line) for line in f if line.strip()]
        if len(lines) != 1:
            return None, f"mode {mode} level {level} {size}: {len(lines)} lines"
        return lines[0], None


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default="build/release-tests/quillo3d")
    ap.add_argument("--modes", default="800,900")
    ap.add_argument("--levels", default="1-100,150-5000/50")
    ap.add_argument("--sizes", default="540x960,1080x1920,1536x2048,1280x720")
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--min-objects", type=int, default=30, help="levels this full must reach --min-spread")
    ap.add_argument("--min-spread", type=float, default=0.7)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--out", required=True, help="JSON lines, one per level, mode and size")
    a = ap.parse_args()
    game = os.path.abspath(a.game)
    runs = [(int(m), lv, s) for m in a.modes.split(",") for s in a.sizes.split(",") for lv in parse_levels(a.levels)]
    rows, failures = [], []
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for row, err in pool.map(lambda r: read_one(game, *r, a.seconds), runs):
            if err:
                failures.append(err)
            else:
                rows.append(row)
    rows.sort(key=lambda r: (r["mode"], r["size"], r["level"]))
    with open(a.out, "w") as f:
        f.writelines(json.dumps(r, separators=(",", ":")) + "\n" for r in rows)

    print("| mode | size | levels | outside | smallest spread (30+ objects) | at level |")
    print("|---|---|---|---|---|---|")
    ok = not failures
    for mode in sorted({r["mode"] for r in rows}):
        for size in a.sizes.split(","):
            these = [r for r in rows if r["mode"] == mode and r["size"] == size]
            full = [r for r in these if r["objects"] >= a.min_objects]
            worst = min(full, key=lambda r: r["spread"]) if full else None
            outside = sum(r["outside"] for r in these)
            ok = ok and outside == 0 and (worst is None or worst["spread"] >= a.min_spread)
            print(f"| {mode} | {size} | {len(these)} | {outside} | {worst['spread'] if worst else '-'} | "
                  f"{worst['level'] if worst else '-'} |")
    for err in failures:
        print(err, file=sys.stderr)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
