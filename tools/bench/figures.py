#!/usr/bin/env python3
"""Measures the game's speed and memory figures on this machine and prints them as a table,
each figure with the load average when it was taken.

Every run is pinned to two cores (taskset -c CORES) and writes frame statistics (--stats):
  - headless speed: the bot at pace 1.2 plays a range of levels; game seconds (frames / 60)
    over wall seconds, and over CPU seconds, which a loaded machine disturbs less. The ranges:
    triple levels 1-100, 500-549, 3000-3049 and the 25 around the fullest level, pair 1-100;
  - headless peak memory, from the runs' summary lines;
  - the fullest level of the shipped database (the most objects) in a window with the bot
    playing, at 540x960 and 1080x1920, under SDL's offscreen driver and under an Xvfb server
    pinned to the same cores: median and 99th percentile frame times, the process's CPU time a
    frame, peak memory; skipped when no window can be opened. Frames are paced at 60 a second:
    a frame's time runs from its start to the end of its swap, which waits for the frame before
    it to be drawn, so a frame within 16.7 ms kept the pace;
  - start to the first home frame, windowed (the stats file is watched for the first frame of the
    home scene): first and later starts with no backend, with a region setting, with a stored
    country, and against a backend and a location service that refuse; headless, start to the
    first home frame and quit.

    tools/bench/figures.py [--exe build/release/quillo3d] [--cores 0,1] [--levels 50]
                           [--only headless,windowed,starts] [--window-seconds 30]
"""
import argparse
import contextlib
import json
import os
import resource
import shutil
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time

RANGES = [(1, 100), (500, 50), (3000, 50)]
FULLEST_RANGE = 25  # levels of the triple mode up to and a little past the fullest one
WINDOW_SIZES = ["540x960", "1080x1920"]
STORED_COUNTRY = "Canada"  # outside every privacy rule: no consent screen before the home


def fullest_level(exe):
    """The triple-mode level with the most objects in the database the build ships (the
    lowest number among equals)."""
    db = sqlite3.connect(os.path.join(os.path.dirname(os.path.abspath(exe)), "assets", "db.sqlite"))
    try:
        level, kinds = db.execute("SELECT levelNo, objCount FROM GameLevel3x "
                                  "ORDER BY objCount DESC, levelNo LIMIT 1").fetchone()
    finally:
        db.close()
    return level, kinds * 3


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
        "load": os.getloadavg()[0],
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


def windowed_level(exe, cores, seconds, driver, level, size):
    """The level scene straight away with the bot playing, so the frames measured are the
    level's, not the splash's: frame times, the process's CPU time a frame, peak memory."""
    with tempfile.TemporaryDirectory() as data:
        stats = os.path.join(data, "stats.jsonl")
        args = ["--scene", "NewGameMode", "--autoplay", "1", "--pace", "1.2", "--mode", "800", "--seed", "1",
                "--level", str(level), "--seconds", str(seconds), "--size", size]
        with window_env(driver, cores) as env:
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            subprocess.run(window_cmd(cores, exe, data, stats, args), capture_output=True, env=env, check=False)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        lines = []
        if os.path.exists(stats):
            with open(stats, encoding="utf-8") as f:
                lines = [json.loads(line) for line in f if line.strip()]
    load = os.getloadavg()[0]
    s = summary(lines)
    frames = [line["frame_ms"] for line in lines if "frame" in line]
    # The first two seconds load the level and drop its objects in: not a playing frame. A
    # frame lasts at least its 1/60 s, however quickly it was drawn.
    spent, start = 0.0, 0
    while start < len(frames) and spent < 2000.0:
        spent += max(frames[start], 1000.0 / 60.0)
        start += 1
    playing = sorted(frames[start:])
    figure = f"windowed level {level}, bot playing, {driver}, {size}"
    if not s or not playing:
        return {"figure": figure, "value": "no window", "rss": None, "load": load}
    return {
        "figure": figure,
        "value": f"median {rank(playing, 0.5):.1f} ms, p99 {rank(playing, 0.99):.1f} ms over {len(playing)} frames; "
                 f"{cpu * 1000.0 / len(frames):.1f} ms cpu a frame",
        "rss": s.get("peak_rss_mb"),
        "load": load,
    }


def headless_start(exe, data, env=None, extra=()):
    """A start headless in `data` that runs half a second, as an earlier start of the player would."""
    subprocess.run([exe, "--headless", "--data-dir", data, "--seconds", "0.5", *extra], capture_output=True,
                   env=env, check=False)


def update_db(data, *statements):
    db = sqlite3.connect(os.path.join(data, "db.sqlite"))
    with db:
        for sql, params in statements:
            db.execute(sql, params)
    db.close()


def closed_port():
    """A port on this machine that nothing listens on: a connection to it is refused at once."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def unreachable_config(data):
    path = os.path.join(data, "config.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"kovaApiServerUrl": f"http://127.0.0.1:{closed_port()}/"}, f)
    return ["--config", path]


# How each start is prepared: (what the figure says, prepare(exe, data, env) -> extra game options).
# Every start runs without a region setting unless the case gives one (LANG), so the country
# stays unknown and the splash has nothing to wait for but the look-up.
def prepare_first(exe, data, env):
    return []


def prepare_later(exe, data, env):
    headless_start(exe, data, env)
    return []


def prepare_stored(exe, data, env):
    headless_start(exe, data, env)
    update_db(data, ("UPDATE UserProfile SET country = ?", (STORED_COUNTRY,)))
    return []


def prepare_unreachable_first(exe, data, env):
    return unreachable_config(data)


def prepare_unreachable_later(exe, data, env):
    """An earlier start that knew the location service; now it and the backend refuse."""
    extra = unreachable_config(data)
    headless_start(exe, data, env, extra)
    url = f"http://127.0.0.1:{closed_port()}/location"
    # Every column set: the game reads no row with a missing value.
    update_db(data, ("INSERT OR REPLACE INTO FeaturesConfig VALUES (70, 'IP location', 100, ?, '', '', '', '', "
                     "?, 0, ?, ?, 0, ?, 0, '')", (url, *(["2020-01-01 00:00:00"] * 4))))
    return extra


START_CASES = [
    ("first start, no backend", prepare_first, {}),
    ("first start, no backend, region en_CA (the country from it)", prepare_first, {"LANG": "en_CA.UTF-8"}),
    ("later start, no backend, country unknown", prepare_later, {}),
    ("later start, country stored", prepare_stored, {}),
    ("first start, backend refusing", prepare_unreachable_first, {}),
    ("later start, backend and location service refusing", prepare_unreachable_later, {}),
]


def until_home(cmd, env, stats):
    """Seconds from the start of the process until the stats file holds a frame of the home; None if never."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seen = None
    while seen is None and proc.poll() is None:
        if os.path.exists(stats):
            with open(stats, encoding="utf-8") as f:
                if any('"scene": "Main"' in line for line in f):
                    seen = time.monotonic() - start
        if seen is None:
            time.sleep(0.0005)
    # What follows the home's first frame is not measured: no need to wait for it.
    proc.terminate()
    proc.wait()
    return seen


def region_env(base, case_env):
    env = {k: v for k, v in base.items() if k not in ("LC_ALL", "LC_ADDRESS", "LANG")}
    env.update(case_env)
    return env


def home_first_frame(exe, cores, driver, case, repeats=3):
    """Start to the home's first frame in a window, min and median of `repeats` starts."""
    name, prepare, case_env = case
    times = []
    for _ in range(repeats):
        with tempfile.TemporaryDirectory() as data:
            stats = os.path.join(data, "stats.jsonl")
            extra = prepare(exe, data, region_env(os.environ, case_env))
            with window_env(driver, cores) as env:
                cmd = window_cmd(cores, exe, data, stats, ["--seconds", "5", *extra])
                seen = until_home(cmd, region_env(env, case_env), stats)
            if seen is not None:
                times.append(seen)
    load = os.getloadavg()[0]
    figure = f"start to the first home frame, {driver}, {name}"
    if not times:
        return {"figure": figure, "value": "no window", "rss": None, "load": load}
    times.sort()
    return {"figure": figure, "value": f"min {times[0] * 1000:.0f}, median {times[len(times) // 2] * 1000:.0f} ms",
            "rss": None, "load": load}


def headless_home_start(exe, cores):
    best = min(run(exe, cores, ["--scene", "Main", "--seconds", "0.02", "--headless"])[0] for _ in range(3))
    return {"figure": "start to the first home frame and quit, headless (best of 3)",
            "value": f"{best * 1000:.0f} ms", "rss": None, "load": os.getloadavg()[0]}


def cpu_model():
    with contextlib.suppress(OSError):
        with open("/proc/cpuinfo", encoding="utf-8") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    return "unknown processor"


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--exe", default="build/release/quillo3d")
    p.add_argument("--cores", default="0,1")
    p.add_argument("--levels", type=int, default=0, help="levels per range (default: 100, 50, 50)")
    p.add_argument("--only", default="headless,windowed,starts",
                   help="which groups of figures, comma-separated (default: all three)")
    p.add_argument("--window-seconds", type=float, default=30.0)
    a = p.parse_args()
    if not os.path.exists(a.exe):
        sys.exit(f"figures: {a.exe} is missing; build the release preset first")
    groups = set(a.only.split(","))
    fullest, objects = fullest_level(a.exe)
    rows = []
    if "headless" in groups:
        for first, count in RANGES + [(max(1, fullest - FULLEST_RANGE + 6), FULLEST_RANGE)]:
            rows.append(headless_range(a.exe, a.cores, first, a.levels or count, 800))
        rows.append(headless_range(a.exe, a.cores, 1, a.levels or 100, 900))
    drivers = ["offscreen"] + (["xvfb"] if shutil.which("Xvfb") else [])
    if "windowed" in groups:
        for driver in drivers:
            for size in WINDOW_SIZES:
                rows.append(windowed_level(a.exe, a.cores, a.window_seconds, driver, fullest, size))
    if "starts" in groups:
        rows.append(headless_home_start(a.exe, a.cores))
        for driver in drivers:
            for case in START_CASES:
                rows.append(home_first_frame(a.exe, a.cores, driver, case))
    print(f"machine: {os.uname().nodename}, {os.cpu_count()} cores, {cpu_model()}, load {os.getloadavg()[0]:.1f} "
          f"at the end, pinned to cores {a.cores}; the fullest level: {fullest} ({objects} objects)\n")
    print("| figure | measured | peak memory | load average (1 min) |")
    print("|---|---|---|---|")
    for r in rows:
        rss = f"{r['rss']:.0f} MB" if r["rss"] else ""
        load = f"{r['load']:.1f}" if r.get("load") is not None else ""
        print(f"| {r['figure']} | {r['value']} | {rss} | {load} |")


if __name__ == "__main__":
    main()
