#!/usr/bin/env python3
"""Plays shipped levels headless with the bot models and writes one row per level.

Every (mode, level, model, seed) is one run. One process in a fresh data folder plays a batch
of consecutive levels for one model and seed:
    quillo3d --headless --mode M --level L --autoplay K --bot MODEL --seed S
Levels are seeded per level (the game's draws and the bot's), so a level plays the same in a
batch as alone; a batch saves the game's start-up, which is a third of a short run. After a
lost level the game would retry it, so the batch stops there and the next process goes on
from the level after it. Runs go to a journal (JSON lines) as they finish, so a stopped sweep
resumes where it stopped: runs already in the journal are not played again. From the journal
the tool writes the table, one row per level:
    mode, level, its mark in the level generator's waves (hard, super hard, relief), kinds,
    objects, time, won by each model (wins/runs), the careful model's smallest time margin
    (seconds left, and as a share of the level's time), the sloppy model's mean margin, the
    careful model's mean taps, the fullest the slot bar got and the level's regeneration seed.

    tools/sweep/sweep.py [--game build/release/quillo3d] [--modes 800,900] [--levels 1-5000]
                         [--step 1] [--seeds 3] [--models careful:2,sloppy:1] [--jobs 6]
                         [--batch 25] [--journal build/sweep/runs.jsonl]
                         [--table build/sweep/levels.csv] [--content content]
                         [--regenerate [--min-margin 0.1] [--tries 8]]

--models gives each model its own number of seeds (MODEL:SEEDS; --seeds for a model without).
With --regenerate, every level the first model lost in a run gets the next regeneration seed
in content/regenerated.json (another deal of kinds), and every level it won with less than
--min-margin of its time left gets the seconds that would have given it that margin (its
pace does not depend on the deal); the entry says why. The packaged database is rebuilt
(cmake --build on the game's build folder) and the level swept again, until it passes or
--tries regenerations were tried; a level nothing fixes keeps its old row and is named.

Not part of CI: a full run plays every level of both modes and takes long.
"""
import argparse
import concurrent.futures
import csv
import gzip
import json
import math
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
LEVEL_TIMEOUT = 300  # wall seconds for one level; a run that hangs counts as lost


def parse_levels(text):
    first, _, last = text.partition("-")
    return int(first), int(last or first)


def run_key(mode, level, model, seed, regen=""):
    """A regenerated level's runs are new runs: its row is not the one swept before."""
    return f"{mode}:{level}:{model}:{seed}" + (f":{regen}" if regen else "")


def entry_of(result, mode, level, model, seed, regen, wall):
    result.update({"key": run_key(mode, level, model, seed, regen), "mode": mode, "level": level,
                   "bot": model, "seed": seed, "wall": round(wall, 3)})
    if regen:
        result["regen"] = regen
    return result


def play_batch(game, mode, levels, model, seed, regens):
    """Plays consecutive levels, one process a stretch; returns one journal entry per level."""
    entries = []
    while len(entries) < len(levels):
        played_before = len(entries)
        data = tempfile.mkdtemp(prefix="q3d-sweep-")
        proc = subprocess.Popen(
            [game, "--headless", "--data-dir", data, "--mode", str(mode), "--level", str(levels[played_before]),
             "--autoplay", str(len(levels) - played_before), "--bot", model, "--seed", str(seed)],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        hung = threading.Event()
        last = time.monotonic()
        timer = None

        def watch():
            nonlocal timer
            if timer:
                timer.cancel()
            timer = threading.Timer(LEVEL_TIMEOUT, lambda: (hung.set(), proc.kill()))
            timer.start()

        try:
            watch()
            for line in proc.stdout:
                if not line.startswith("{") or len(entries) == len(levels):
                    continue
                result = json.loads(line)
                level = levels[len(entries)]
                if result.get("level") != level:
                    continue  # a retry of the level lost before
                now = time.monotonic()
                entries.append(entry_of(result, mode, level, model, seed, regens.get(level, ""), now - last))
                last = now
                if result.get("outcome") != "won":
                    break  # the game would retry it; the next process goes on after it
                watch()
        finally:
            timer.cancel()
            if proc.poll() is None:
                proc.kill()
            code = proc.wait()
            shutil.rmtree(data, ignore_errors=True)
        if len(entries) == played_before:
            # The process ended or hung before its level: that level counts as lost.
            outcome = "hung" if hung.is_set() else f"no_result (exit {code})"
            level = levels[len(entries)]
            entries.append(entry_of({"outcome": outcome}, mode, level, model, seed, regens.get(level, ""),
                                    time.monotonic() - last))
    return entries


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
        row["regen"] = entries[0].get("regen", "")
        rows.append(row)
    return rows


def write_table(path, rows):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "wt", encoding="utf-8", newline="") as f:
        if not rows:
            return
        w = csv.DictWriter(f, fieldnames=list(rows[0].keys()))
        w.writeheader()
        w.writerows(rows)


def parse_models(text, default_seeds):
    """careful:2,sloppy:1 -> [("careful", 2), ("sloppy", 1)]; the first model is the one that must win."""
    models = []
    for item in text.split(","):
        name, _, seeds = item.partition(":")
        models.append((name, int(seeds) if seeds else default_seeds))
    return models


def regen_tag(entry):
    """How a regenerated row differs, for the run keys and the table: r2 (dealt with seed 2), +10 s."""
    tag = f"r{entry['seed']}" if entry.get("seed") else ""
    return tag + (f"+{entry['addSeconds']}s" if entry.get("addSeconds") else "")


def read_regenerated(content):
    """content/regenerated.json and its rows' tags by (mode, level)."""
    path = os.path.join(content, "regenerated.json")
    doc = {"levels": []}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    codes = {name: code for code, name in MODES.items()}
    return doc, {(codes[e["mode"]], e["level"]): regen_tag(e) for e in doc["levels"]}


def write_regenerated(content, doc):
    doc["levels"].sort(key=lambda e: (e["mode"], e["level"]))
    with open(os.path.join(content, "regenerated.json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


def check_packaged(game, content):
    """The game must play the rows content/ describes: its copy of regenerated.json is the build's."""
    mine = os.path.join(content, "regenerated.json")
    packaged = os.path.join(os.path.dirname(os.path.abspath(game)), "assets", "content", "regenerated.json")
    read = lambda p: open(p, encoding="utf-8").read() if os.path.exists(p) else ""
    if read(mine) != read(packaged):
        sys.exit(f"{packaged} is not {mine}: rebuild the game's assets first")


def rebuild_assets(game):
    build_dir = os.path.dirname(os.path.abspath(game))
    subprocess.run(["cmake", "--build", build_dir, "--target", "q3d_assets"], check=True,
                   stdout=subprocess.DEVNULL)


def wanted_runs(modes, levels, models, regens):
    """(mode, level, model, seed, regen) in the order they are played: every level of the first
    seed of every model before the second seed of any, so a stopped sweep has whole passes."""
    most = max(seeds for _, seeds in models)
    return [(mode, level, model, seed, regens.get((mode, level), ""))
            for seed in range(1, most + 1) for model, seeds in models if seed <= seeds
            for mode in modes for level in levels]


def batches(todo, size):
    """Consecutive levels of one mode, model and seed, at most `size` a batch, in todo's order."""
    out = []
    for run in todo:
        mode, level, model, seed, _ = run
        last = out[-1] if out else None
        if (last and len(last) < size and last[-1][0] == mode and last[-1][2] == model
                and last[-1][3] == seed and last[-1][1] + 1 == level):
            last.append(run)
        else:
            out.append([run])
    return out


def sweep(game, wanted, runs, journal_path, jobs, batch):
    """Plays the wanted runs not in the journal yet; returns how many were played."""
    todo = [w for w in wanted if run_key(*w) not in runs]
    done = len(wanted) - len(todo)
    sys.stderr.write(f"{len(wanted)} runs, {done} already in {journal_path}, {jobs} at a time\n")
    started = time.monotonic()
    cpu_before = resource.getrusage(resource.RUSAGE_CHILDREN)
    first_done = done
    last_shown = 0.0
    with open(journal_path, "a", encoding="utf-8") as journal, \
            concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = []
        for b in batches(todo, batch):
            mode, _, model, seed, _ = b[0]
            regens = {level: regen for _, level, _, _, regen in b}
            futures.append(pool.submit(play_batch, game, mode, [r[1] for r in b], model, seed, regens))
        try:
            for future in concurrent.futures.as_completed(futures):
                for entry in future.result():
                    journal.write(json.dumps(entry) + "\n")
                    runs[entry["key"]] = entry
                    done += 1
                journal.flush()
                last_shown = progress(done, len(wanted), started, first_done, last_shown)
        except KeyboardInterrupt:
            for f in futures:
                f.cancel()
            raise
    cpu_after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (cpu_after.ru_utime - cpu_before.ru_utime) + (cpu_after.ru_stime - cpu_before.ru_stime)
    wall = time.monotonic() - started
    per_run = cpu / len(todo) if todo else 0.0
    load = ", load " + " ".join(f"{v:.1f}" for v in os.getloadavg())
    sys.stderr.write(f"\nplayed {len(todo)} runs in {wall:.0f} s wall, {cpu:.0f} s CPU "
                     f"({per_run:.2f} s a run){load}\n")
    return len(todo)


def failures(runs, wanted, model, min_margin, round_to):
    """{(mode, level): (why, seconds)} for every level the model lost in a run (seconds 0: the
    deal is at fault) or won with too little time left (seconds: what brings it to min_margin)."""
    by_level = {}
    for w in wanted:
        if w[2] == model and run_key(*w) in runs:
            by_level.setdefault((w[0], w[1]), []).append(runs[run_key(*w)])
    why = {}
    for key, entries in sorted(by_level.items()):
        lost = [e for e in entries if e["outcome"] != "won"]
        if lost:
            why[key] = ("; ".join(f"{model} seed {e['seed']}: {e['outcome']}" for e in lost), 0)
            continue
        worst = min(entries, key=lambda e: e.get("secondsLeft", 0.0) / max(1, e.get("time", 1)))
        left, time_limit = worst.get("secondsLeft", 0.0), max(1, worst.get("time", 1))
        if left / time_limit < min_margin:
            # left + a >= m (time + a): a careful player's pace is the deal's, so time is the cure.
            need = (min_margin * time_limit - left) / (1.0 - min_margin)
            add = max(round_to, round_to * math.ceil(need / round_to))
            why[key] = (f"{model} seed {worst['seed']} won with {left:.1f} s of {time_limit} s left "
                        f"({left / time_limit:.0%})", add)
    return why


def passed_text(runs, wanted, model, mode, level):
    mine = [runs[run_key(*w)] for w in wanted if w[:3] == (mode, level, model) and run_key(*w) in runs]
    worst = min(e.get("secondsLeft", 0.0) / max(1, e.get("time", 1)) for e in mine)
    return f"{model} won {len(mine)}/{len(mine)}, smallest margin {worst:.0%}"


def regenerate(args, modes, levels, models, runs, round_to):
    """Regenerates every failing level (another deal after a loss, more time for a tight clock)
    until it passes or --tries regenerations were tried."""
    model = models[0][0]
    doc, regens = read_regenerated(args.content)
    wanted = wanted_runs(modes, levels, models, regens)
    failing = failures(runs, wanted, model, args.min_margin, round_to)
    entries = {(e["mode"], e["level"]): e for e in doc["levels"]}
    before = {key: dict(entries[(MODES[key[0]], key[1])]) if (MODES[key[0]], key[1]) in entries else None
              for key in failing}
    for attempt in range(1, args.tries + 1):
        if not failing:
            break
        sys.stderr.write(f"regeneration {attempt}/{args.tries}: {len(failing)} levels\n")
        for (mode, level), (why, add) in failing.items():
            e = entries.setdefault((MODES[mode], level), {"mode": MODES[mode], "level": level})
            if attempt == 1:
                e["reason"] = why  # what the row the sweep found did
                e.pop("rejected", None)
            else:
                e.setdefault("rejected", []).append(f"{regen_tag(e)}: {why}")
            if add:
                e["addSeconds"] = e.get("addSeconds", 0) + add
            else:
                e["seed"] = e.get("seed", 0) + 1
            e.pop("passed", None)
        doc["levels"] = list(entries.values())
        write_regenerated(args.content, doc)
        rebuild_assets(args.game)
        _, regens = read_regenerated(args.content)
        retry = [(mode, level, m, seed, regens[(mode, level)])
                 for (mode, level) in failing for m, seeds in models for seed in range(1, seeds + 1)]
        sweep(args.game, retry, runs, args.journal, args.jobs, 1)
        failing = failures(runs, retry, model, args.min_margin, round_to)
        for mode, level, *_ in retry:
            e = entries[(MODES[mode], level)]
            if (mode, level) not in failing and "passed" not in e:
                e["passed"] = passed_text(runs, retry, model, mode, level)
    unfixed = sorted(failing)
    for mode, level in unfixed:  # nothing helped: the level keeps the row it had
        if before[(mode, level)]:
            entries[(MODES[mode], level)] = before[(mode, level)]
        else:
            del entries[(MODES[mode], level)]
    doc["levels"] = list(entries.values())
    write_regenerated(args.content, doc)
    if unfixed:
        rebuild_assets(args.game)
        sys.stderr.write("no regeneration fixed: " + ", ".join(f"{MODES[m]} {lv}" for m, lv in unfixed) + "\n")
    return unfixed


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default="build/release/quillo3d")
    ap.add_argument("--modes", default="800,900")
    ap.add_argument("--levels", default="1-5000", help="FIRST-LAST")
    ap.add_argument("--step", type=int, default=1, help="every STEP-th level of the range")
    ap.add_argument("--seeds", type=int, default=3, help="seeds of a model --models gives no number")
    ap.add_argument("--models", default="careful,sloppy",
                    help="MODEL[:SEEDS],...; the first is the one that must win and margins are taken from")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--batch", type=int, default=25, help="consecutive levels one process plays")
    ap.add_argument("--journal", default="build/sweep/runs.jsonl")
    ap.add_argument("--table", default="build/sweep/levels.csv", help="ends in .gz: compressed")
    ap.add_argument("--content", default="content", help="where levels.json and regenerated.json are")
    ap.add_argument("--regenerate", action="store_true", help="regenerate the levels that fail")
    ap.add_argument("--min-margin", type=float, default=0.1, help="share of the time the first model must keep")
    ap.add_argument("--tries", type=int, default=8, help="regenerations to try per level")
    args = ap.parse_args()

    first, last = parse_levels(args.levels)
    modes = [int(m) for m in args.modes.split(",")]
    models = parse_models(args.models, args.seeds)
    levels = list(range(first, last + 1, args.step))
    check_packaged(args.game, args.content)
    os.makedirs(os.path.dirname(os.path.abspath(args.journal)), exist_ok=True)
    runs = read_journal(args.journal)
    _, regens = read_regenerated(args.content)
    sweep(args.game, wanted_runs(modes, levels, models, regens), runs, args.journal, args.jobs, args.batch)
    with open(os.path.join(args.content, "levels.json"), encoding="utf-8") as f:
        settings = json.load(f)
    unfixed = regenerate(args, modes, levels, models, runs, settings["timeRoundTo"]) if args.regenerate else []

    _, regens = read_regenerated(args.content)
    wanted = wanted_runs(modes, levels, models, regens)
    keys = {run_key(*w) for w in wanted}
    names = [m for m, _ in models]
    rows = table_rows({k: r for k, r in runs.items() if k in keys}, names, settings["waves"])
    write_table(args.table, rows)
    failing = failures(runs, wanted, names[0], args.min_margin, settings["timeRoundTo"])
    sys.stderr.write(f"{len(rows)} levels in {args.table}; {len(failing)} lost by a {names[0]} run or won "
                     f"with less than {args.min_margin:.0%} of the time left\n")
    return 1 if unfixed else 0


if __name__ == "__main__":
    sys.exit(main())
