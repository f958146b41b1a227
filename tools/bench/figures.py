#!/usr/bin/env python3
"""Measures the game's speed figures on this machine and prints them as a table.

Every run is pinned to two cores (taskset -c CORES) and writes frame statistics (--stats):
  - headless speed: the bot at pace 1.2 plays a range of levels; game seconds (frames / 60)
    over wall seconds, and over CPU seconds, which a loaded machine disturbs less;
  - headless peak memory, from the runs' summary lines;
  - a windowed level with the bot playing, under SDL's offscreen driver and under an Xvfb server
    pinned to the same cores: median and 99th percentile frame times, peak memory; skipped when
    no window can be opened. Frames are paced at 60 a second: a frame's time runs from its start
    to the end of its swap, which waits for the frame before it to be drawn, so a frame within
    16.7 ms kept the pace;
  - start to the first home frame, windowed (the stats file is watched for the home's first
    frame): through the splash with the country already stored, and the home scene started
    directly; headless, start to the first home frame and quit.

    tools/bench/figures.py [--exe build/release/quillo3d] [--cores 0,1] [--levels 50]
"""
import argparse
import contextlib
import json
import os
import resource
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

RANGES = [(1, 100), (500, 50), (3000, 50)]
WINDOWED_LEVEL = 3501  # the level with the most objects
STORED_COUNTRY = "Canada"  # outside every privacy rule: no consent screen before the home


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


@contextlib.contextmanager
def window_env(driver, cores):
    """The environment a windowed run needs: SDL's offscreen driver, or an Xvfb server of our
    own, pinned to the same cores as the game, started before the clock runs and stopped after."""
    if driver == "offscreen":
        yield dict(os.environ, SDL_VIDEODRIVER="offscreen")
        return
    display = next(n for n in range(90, 200) if not os.path.exists(f"/tmp/.X{n}-lock"))
    server = subprocess.Popen(["taskset", "-c", cores, "Xvfb", f":{display}", "-screen", "0", "1080x1920x24",
                               "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 10
        while not os.path.exists(f"/tmp/.X11-unix/X{display}") and time.monotonic() < deadline:
            time.sleep(0.01)
        env = dict(os.environ, DISPLAY=f":{display}")
        env.pop("SDL_VIDEODRIVER", None)
        yield env
    finally:
        server.terminate()
        server.wait()


def window_cmd(cores, exe, data, stats, args):
    return ["taskset", "-c", cores, exe, "--data-dir", data, "--stats", stats] + args


def windowed_level(exe, cores, seconds, driver):
    # The level scene straight away, so the frames measured are the level's, not the splash's.
    with tempfile.TemporaryDirectory() as data:
        stats = os.path.join(data, "stats.jsonl")
        args = ["--scene", "NewGameMode", "--autoplay", "1", "--pace", "1.2", "--mode", "800", "--seed", "1",
                "--level", str(WINDOWED_LEVEL), "--seconds", str(seconds)]
        with window_env(driver, cores) as env:
            subprocess.run(window_cmd(cores, exe, data, stats, args), capture_output=True, env=env, check=False)
        lines = []
        if os.path.exists(stats):
            with open(stats, encoding="utf-8") as f:
                lines = [json.loads(line) for line in f if line.strip()]
    s = summary(lines)
    frames = [line["frame_ms"] for line in lines if "frame" in line]
    # The first two seconds load the level and drop its objects in: not a playing frame.
    spent, start = 0.0, 0
    while start < len(frames) and spent < 2000.0:
        spent += frames[start]
        start += 1
    playing = sorted(frames[start:])
    figure = f"windowed level {WINDOWED_LEVEL}, bot playing, {driver}, 540x960"
    if not s or not playing:
        return {"figure": figure, "value": "no window", "rss": None}
    return {
        "figure": figure,
        "value": f"median {rank(playing, 0.5):.1f} ms, p99 {rank(playing, 0.99):.1f} ms over {len(playing)} frames",
        "rss": s.get("peak_rss_mb"),
    }


def store_country(exe, data):
    """A first start headless, then the country a first online start would have stored."""
    subprocess.run([exe, "--headless", "--data-dir", data, "--seconds", "0.5"], capture_output=True, check=False)
    db = sqlite3.connect(os.path.join(data, "db.sqlite"))
    with db:
        db.execute("UPDATE UserProfile SET country = ?", (STORED_COUNTRY,))
    db.close()


def until_frame(cmd, env, stats, frame):
    """Seconds from the start of the process until the stats file holds `frame` lines; None if never."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seen = None
    while seen is None and proc.poll() is None:
        if os.path.exists(stats):
            with open(stats, encoding="utf-8") as f:
                if sum(1 for line in f if line.startswith('{"frame"')) >= frame:
                    seen = time.monotonic() - start
        if seen is None:
            time.sleep(0.0005)
    proc.wait()
    return seen


def home_first_frame(exe, cores, driver, through_splash):
    """Best of 3: start to the home's first frame in a window. Through the splash the home's
    first frame is the second: with the country stored the splash goes on after its first."""
    best = None
    for _ in range(3):
        with tempfile.TemporaryDirectory() as data:
            stats = os.path.join(data, "stats.jsonl")
            if through_splash:
                store_country(exe, data)
                args, frame = ["--seconds", "1"], 2
            else:
                args, frame = ["--scene", "Main", "--seconds", "1"], 1
            with window_env(driver, cores) as env:
                seen = until_frame(window_cmd(cores, exe, data, stats, args), env, stats, frame)
            if seen is not None and (best is None or seen < best):
                best = seen
    how = "through the splash, country stored" if through_splash else "the home scene started directly"
    return {"figure": f"start to the first home frame, windowed, {driver}, {how} (best of 3)",
            "value": "no window" if best is None else f"{best * 1000:.0f} ms", "rss": None}


def headless_home_start(exe, cores):
    best = min(run(exe, cores, ["--scene", "Main", "--seconds", "0.02", "--headless"])[0] for _ in range(3))
    return {"figure": "start to the first home frame and quit, headless (best of 3)",
            "value": f"{best * 1000:.0f} ms", "rss": None}


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--exe", default="build/release/quillo3d")
    p.add_argument("--cores", default="0,1")
    p.add_argument("--levels", type=int, default=0, help="levels per range (default: 100, 50, 50)")
    p.add_argument("--windowed-only", action="store_true", help="skip the headless ranges")
    p.add_argument("--window-seconds", type=float, default=30.0)
    a = p.parse_args()
    if not os.path.exists(a.exe):
        sys.exit(f"figures: {a.exe} is missing; build the release preset first")
    rows = []
    if not a.windowed_only:
        for first, count in RANGES:
            rows.append(headless_range(a.exe, a.cores, first, a.levels or count, 800))
        rows.append(headless_range(a.exe, a.cores, 1, a.levels or 100, 900))
    drivers = ["offscreen"] + (["xvfb"] if shutil.which("Xvfb") else [])
    for driver in drivers:
        rows.append(windowed_level(a.exe, a.cores, a.window_seconds, driver))
    rows.append(headless_home_start(a.exe, a.cores))
    for driver in drivers:
        rows.append(home_first_frame(a.exe, a.cores, driver, True))
        rows.append(home_first_frame(a.exe, a.cores, driver, False))
    print(f"machine: {os.uname().nodename}, {os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}, "
          f"pinned to cores {a.cores}\n")
    print("| figure | measured | peak memory |")
    print("|---|---|---|")
    for r in rows:
        rss = f"{r['rss']:.0f} MB" if r["rss"] else ""
        print(f"| {r['figure']} | {r['value']} | {rss} |")


if __name__ == "__main__":
    main()
