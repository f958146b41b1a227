#!/usr/bin/env python3
"""Measures the game's speed figures on this machine and prints them as a table.

Every run is pinned to two cores (taskset -c CORES) and writes frame statistics (--stats):
  - headless speed: the bot at pace 1.2 plays a range of levels; game seconds (frames / 60)
    over wall seconds, and over CPU seconds, which a loaded machine disturbs less;
  - headless peak memory, from the runs' summary lines;
  - a windowed level with the bot playing (SDL's offscreen driver): median and 99th percentile
    frame times, peak memory; skipped when no window can be opened;
  - start to the first home frame and quit, headless and windowed.

    tools/bench/figures.py [--exe build/release/quillo3d] [--cores 0,1] [--levels 50]
"""
import argparse
import json
import os
import resource
import subprocess
import sys
import tempfile
import time

RANGES = [(1, 100), (500, 50), (3000, 50)]
WINDOWED_LEVEL = 3501  # the level with the most objects


def run(exe, cores, args, env=None):
    """Runs the game once in a fresh data folder; returns (wall s, cpu s, stats lines, stdout)."""
    with tempfile.TemporaryDirectory() as data:
        stats = os.path.join(data, "stats.jsonl")
        cmd = ["taskset", "-c", cores, exe, "--data-dir", data, "--stats", stats] + args
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.monotonic()
        out = subprocess.run(cmd, capture_output=True, text=True, env=env, check=False)
        wall = time.monotonic() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        lines = []
        if os.path.exists(stats):
            with open(stats, encoding="utf-8") as f:
                lines = [json.loads(line) for line in f if line.strip()]
        return wall, cpu, lines, out.stdout


def summary(lines):
    for line in reversed(lines):
        if "summary" in line:
            return line["summary"]
    return None


def headless_range(exe, cores, first, count, mode):
    wall, cpu, lines, stdout = run(
        exe, cores,
        ["--headless", "--autoplay", str(count), "--pace", "1.2", "--mode", str(mode), "--seed", "1",
         "--level", str(first)])
    frames = sum(1 for line in lines if "frame" in line)
    game = frames / 60.0
    levels = [json.loads(line) for line in stdout.splitlines() if line.startswith("{")]
    won = sum(1 for level in levels if level.get("outcome") == "won")
    s = summary(lines) or {}
    return {
        "figure": f"headless, mode {mode}, levels {first}-{first + count - 1}",
        "value": f"{game / wall:.0f}x wall, {game / cpu:.0f}x cpu ({game:.0f} game s, won {won}/{len(levels)})",
        "rss": s.get("peak_rss_mb"),
    }


def rank(sorted_ms, p):
    k = max(1, min(len(sorted_ms), -int(-p * len(sorted_ms) // 1)))
    return sorted_ms[k - 1]


def windowed_level(exe, cores, seconds):
    # The level scene straight away, so the frames measured are the level's, not the splash's.
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    _, _, lines, _ = run(
        exe, cores,
        ["--scene", "NewGameMode", "--autoplay", "1", "--pace", "1.2", "--mode", "800", "--seed", "1",
         "--level", str(WINDOWED_LEVEL), "--seconds", str(seconds)], env)
    s = summary(lines)
    frames = [line["frame_ms"] for line in lines if "frame" in line]
    # The first two seconds load the level and drop its objects in: not a playing frame.
    spent, start = 0.0, 0
    while start < len(frames) and spent < 2000.0:
        spent += frames[start]
        start += 1
    playing = sorted(frames[start:])
    if not s or not playing:
        return {"figure": f"windowed level {WINDOWED_LEVEL}, offscreen", "value": "no window", "rss": None}
    return {
        "figure": f"windowed level {WINDOWED_LEVEL}, bot playing, offscreen, 540x960",
        "value": f"median {rank(playing, 0.5):.1f} ms, p99 {rank(playing, 0.99):.1f} ms over {len(playing)} frames",
        "rss": s.get("peak_rss_mb"),
    }


def home_start(exe, cores, windowed):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen") if windowed else None
    args = ["--scene", "Main", "--seconds", "0.02"] + ([] if windowed else ["--headless"])
    best = min(run(exe, cores, args, env)[0] for _ in range(3))
    kind = "windowed, offscreen" if windowed else "headless"
    return {"figure": f"start to the first home frame and quit, {kind} (best of 3)",
            "value": f"{best * 1000:.0f} ms", "rss": None}


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--exe", default="build/release/quillo3d")
    p.add_argument("--cores", default="0,1")
    p.add_argument("--levels", type=int, default=0, help="levels per range (default: 100, 50, 50)")
    p.add_argument("--window-seconds", type=float, default=30.0)
    a = p.parse_args()
    if not os.path.exists(a.exe):
        sys.exit(f"figures: {a.exe} is missing; build the release preset first")
    rows = []
    for first, count in RANGES:
        rows.append(headless_range(a.exe, a.cores, first, a.levels or count, 800))
    rows.append(headless_range(a.exe, a.cores, 1, a.levels or 100, 900))
    rows.append(windowed_level(a.exe, a.cores, a.window_seconds))
    rows.append(home_start(a.exe, a.cores, False))
    rows.append(home_start(a.exe, a.cores, True))
    print(f"machine: {os.uname().nodename}, {os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}, "
          f"pinned to cores {a.cores}\n")
    print("| figure | measured | peak memory |")
    print("|---|---|---|")
    for r in rows:
        rss = f"{r['rss']:.0f} MB" if r["rss"] else ""
        print(f"| {r['figure']} | {r['value']} | {rss} |")


if __name__ == "__main__":
    main()
