#!/usr/bin/env python3
"""Plays shipped levels headless with the bot models and writes one row per level.

Every (mode, level, model, seed) is one run of the game in a fresh data folder:
    quillo3d --headless --mode M --level L --autoplay 1 --bot MODEL --seed S
Runs go to a journal (JSON lines) as they finish, so a stopped sweep resumes where it
stopped: runs already in the journal are not played again. From the journal the tool
writes the table, one row per level:
    mode, level, its mark in the level generator's waves (hard, super hard, relief), kinds,
    objects, time, won by each model (wins/runs), the careful model's smallest time margin
    (seconds left, and as a share of the level's time), the sloppy model's mean margin, the
    careful model's mean taps and the fullest the slot bar got.

    tools/sweep/sweep.py [--game build/release/quillo3d] [--modes 800,900] [--levels 1-5000]
                         [--step 1] [--seeds 3] [--models careful,sloppy] [--jobs 6]
                         [--journal build/sweep/runs.jsonl] [--table build/sweep/levels.csv]
                         [--content content]

Not part of CI: a full run plays every level of both modes and takes long.
"""
import argparse
import concurrent.futures
import csv
import gzip
import json
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import threading
import time

MODES = {800: "triple", 900: "pair"}
PER_KIND = {800: 3, 900: 2}
RUN_TIMEOUT = 300  # wall seconds; a run that hangs counts as lost


def parse_levels(text):
    first, _, last = text.partition("-")
    return int(first), int(last or first)


def run_key(mode, level, model, seed):
    return f"{mode}:{level}:{model}:{seed}"


def play(game, mode, level, model, seed):
    """One run of the game; returns the journal entry."""
    data = tempfile.mkdtemp(prefix="q3d-sweep-")
    started = time.monotonic()
    try:
        out = subprocess.run(
            [game, "--headless", "--data-dir", data, "--mode", str(mode), "--level", str(level),
             "--autoplay", "1", "--bot", model, "--seed", str(seed)],
            capture_output=True, text=True, timeout=RUN_TIMEOUT, check=False)
        lines = [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]
        result = lines[0] if lines else {"outcome": f"no_result (exit {out.returncode})"}
    except subprocess.TimeoutExpired:
        result = {"outcome": "hung"}
    finally:
        shutil.rmtree(data, ignore_errors=True)
    result.update({"key": run_key(mode, level, model, seed), "mode": mode, "level": level, "bot": model,
                   "seed": seed, "wall": round(time.monotonic() - started, 3)})
    return result


def read_journal(path):
    runs = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                try:
                    entry = json.loads(line)
                except json.JSONDecodeError:
                    continue  # a line cut short when the sweep was stopped
                runs[entry["key"]] = entry
    return runs


def progress(done, total, started, first_done, last_shown):
    """Shows progress at most every two seconds; returns when it last did."""
    now = time.monotonic()
    if now - last_shown < 2.0 and done < total:
        return last_shown
    elapsed = now - started
    rate = (done - first_done) / elapsed if elapsed > 0 else 0.0
    eta = (total - done) / rate if rate > 0 else float("inf")
    eta_text = "?" if eta == float("inf") else time.strftime("%H:%M:%S", time.gmtime(eta))
    end = "\r" if sys.stderr.isatty() else "\n"
    sys.stderr.write(f"{done}/{total} runs, {rate:.1f} runs/s, ETA {eta_text}   {end}")
    sys.stderr.flush()
    return now


def mark_of(waves, level):
    """The level's mark, read from the generator's waves as the generator reads them."""
    if level < waves["from"]:
        return ""
    hard = waves["superHard"]
    if level % hard["every"] == hard["at"]:
        return hard.get("mark", "")
    return waves["cycle"][level % len(waves["cycle"])].get("mark", "")


def table_rows(runs, models, waves):
    by_level = {}
    for r in runs.values():
        by_level.setdefault((r["mode"], r["level"]), []).append(r)
    rows = []
    for (mode, level), entries in sorted(by_level.items()):
        known = [e for e in entries if "time" in e]
        row = {"mode": MODES.get(mode, mode), "level": level, "mark": mark_of(waves, level),
               "kinds": known[0]["kinds"] if known else "", "objects": "",
               "time": known[0]["time"] if known else ""}
        if known:
            row["objects"] = known[0]["kinds"] * PER_KIND.get(mode, 3)
        for m in models:
            mine = [e for e in entries if e["bot"] == m]
            row[f"{m}_won"] = f"{sum(e['outcome'] == 'won' for e in mine)}/{len(mine)}"
        careful = [e for e in entries if e["bot"] == models[0]]
        margins = [e.get("secondsLeft", 0.0) if e["outcome"] == "won" else 0.0 for e in careful]
        row["margin_s"] = min(margins) if margins else ""
        row["margin_share"] = round(row["margin_s"] / row["time"], 3) if margins and row["time"] else ""
        for m in models[1:]:
            theirs = [e.get("secondsLeft", 0.0) if e["outcome"] == "won" else 0.0
                      for e in entries if e["bot"] == m]
            row[f"{m}_margin_s"] = round(sum(theirs) / len(theirs), 1) if theirs else ""
        taps = [e["taps"] for e in careful if "taps" in e]
        row["taps"] = round(sum(taps) / len(taps), 1) if taps else ""
        bars = [e["worstBar"] for e in entries if "worstBar" in e]
        row["worst_bar"] = max(bars) if bars else ""
        rows.append(row)
    return rows


def all_won(cell):
    wins, _, runs = cell.partition("/")
    return wins == runs


def write_table(path, rows):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "wt", encoding="utf-8", newline="") as f:
        if not rows:
            return
        w = csv.DictWriter(f, fieldnames=list(rows[0].keys()))
        w.writeheader()
        w.writerows(rows)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default="build/release/quillo3d")
    ap.add_argument("--modes", default="800,900")
    ap.add_argument("--levels", default="1-5000", help="FIRST-LAST")
    ap.add_argument("--step", type=int, default=1, help="every STEP-th level of the range")
    ap.add_argument("--seeds", type=int, default=3)
    ap.add_argument("--models", default="careful,sloppy", help="the first is the one margins are taken from")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--journal", default="build/sweep/runs.jsonl")
    ap.add_argument("--table", default="build/sweep/levels.csv", help="ends in .gz: compressed")
    ap.add_argument("--content", default="content", help="where levels.json (the generator's waves) is")
    args = ap.parse_args()

    first, last = parse_levels(args.levels)
    modes = [int(m) for m in args.modes.split(",")]
    models = args.models.split(",")
    wanted = [(mode, level, model, seed) for mode in modes for level in range(first, last + 1, args.step)
              for model in models for seed in range(1, args.seeds + 1)]
    os.makedirs(os.path.dirname(os.path.abspath(args.journal)), exist_ok=True)
    runs = read_journal(args.journal)
    todo = [w for w in wanted if run_key(*w) not in runs]
    done = len(wanted) - len(todo)
    sys.stderr.write(f"{len(wanted)} runs, {done} already in {args.journal}, {args.jobs} at a time\n")

    started = time.monotonic()
    cpu_before = resource.getrusage(resource.RUSAGE_CHILDREN)
    first_done = done
    last_shown = 0.0
    lock = threading.Lock()
    with open(args.journal, "a", encoding="utf-8") as journal, \
            concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(play, args.game, *w) for w in todo]
        try:
            for future in concurrent.futures.as_completed(futures):
                entry = future.result()
                with lock:
                    journal.write(json.dumps(entry) + "\n")
                    journal.flush()
                    runs[entry["key"]] = entry
                    done += 1
                    last_shown = progress(done, len(wanted), started, first_done, last_shown)
        except KeyboardInterrupt:
            for f in futures:
                f.cancel()
            raise
    cpu_after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (cpu_after.ru_utime - cpu_before.ru_utime) + (cpu_after.ru_stime - cpu_before.ru_stime)
    wall = time.monotonic() - started
    per_run = cpu / len(todo) if todo else 0.0
    sys.stderr.write(f"\nplayed {len(todo)} runs in {wall:.0f} s wall, {cpu:.0f} s CPU ({per_run:.2f} s a run)\n")

    keys = {run_key(*w) for w in wanted}
    with open(os.path.join(args.content, "levels.json"), encoding="utf-8") as f:
        waves = json.load(f)["waves"]
    rows = table_rows({k: r for k, r in runs.items() if k in keys}, models, waves)
    write_table(args.table, rows)
    lost = [r for r in rows if not all_won(r[f"{models[0]}_won"])]
    sys.stderr.write(f"{len(rows)} levels in {args.table}; {len(lost)} not won by every {models[0]} run\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
