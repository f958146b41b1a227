#!/usr/bin/env python3
"""The browser build's figures (docs/performance.md), in headless chromium with SwiftShader:
  tools/bench/web_figures.py [PAGE_FOLDER] [--starts N] [--seconds S]
- transfer size of a first visit: every file the page loads, as sent gzip-compressed;
- start to the first home frame: a first visit (empty cache and storage) and a second one, from
  the page opening to the home scene's load (body.dataset.sceneMs), min and median of N;
- frames at 390x844 while the bot plays: the game's own frame time (?stats=1) and the interval
  between the browser's animation frames (what a player sees), median / p95 / p99 / max."""
import argparse
import gzip
import json
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from browser import Browser  # noqa: E402
from test_page import serve  # noqa: E402

PAGE_FILES = ["index.html", "page.js", "page.css", "quillo3d.js", "quillo3d.wasm", "quillo3d.data",
              "config.json", "manifest.webmanifest", "icons/icon.svg", "icons/icon-192.png", "sw.js"]


def transfer(folder):
    rows, raw, packed = [], 0, 0
    for name in PAGE_FILES:
        data = open(os.path.join(folder, name), "rb").read()
        z = len(gzip.compress(data, 6))
        rows.append((name, len(data), z))
        raw, packed = raw + len(data), packed + z
    return rows, raw, packed


def start_ms(base, profile):
    with Browser(profile, 390, 844) as b:
        b.open(base)
        b.wait_for("document.body.dataset.scene === 'Main'", 120)
        return int(b.evaluate("document.body.dataset.sceneMs"))


def percentiles(values):
    v = sorted(values)
    at = lambda q: v[min(len(v) - 1, max(0, int(q * len(v) + 0.999999) - 1))]  # nearest rank
    return {"frames": len(v), "median_ms": round(at(0.5), 2), "p95_ms": round(at(0.95), 2),
            "p99_ms": round(at(0.99), 2), "max_ms": round(v[-1], 2)}


def frames(base, profile, seconds):
    with Browser(profile, 390, 844) as b:
        b.open(base + "?autoplay=20&seed=1&stats=1")
        b.wait_for("document.body.dataset.scene === 'NewGameMode'", 120)
        b.evaluate("window.q3dIntervals = []; (function tick(last) { requestAnimationFrame(function(now) {"
                   " if (last) window.q3dIntervals.push(now - last); tick(now); }); })(0)")
        time.sleep(seconds)
        intervals = b.evaluate("window.q3dIntervals")
        game = json.loads(b.evaluate("document.getElementById('stats').textContent"))
        return game, percentiles(intervals)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", nargs="?", default=os.path.join(HERE, "..", "..", "build", "web"))
    parser.add_argument("--starts", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=30)
    args = parser.parse_args()
    folder = os.path.abspath(args.folder)

    rows, raw, packed = transfer(folder)
    for name, size, z in rows:
        print(f"{name:24} {size / 1e6:6.2f} MB  gzip {z / 1e6:6.2f} MB")
    print(f"{'first visit':24} {raw / 1e6:6.2f} MB  gzip {packed / 1e6:6.2f} MB")

    server, base = serve(folder)
    with tempfile.TemporaryDirectory(prefix="q3d-figures-") as tmp:
        first, second = [], []
        for i in range(args.starts):
            profile = os.path.join(tmp, f"start{i}")
            first.append(start_ms(base, profile))
            second.append(start_ms(base, profile))
        print(f"start to the first home frame, first visit: min {min(first)} ms, median {statistics.median(first)} ms")
        print(f"start to the first home frame, second visit: min {min(second)} ms, median {statistics.median(second)} ms")
        game, shown = frames(base, os.path.join(tmp, "frames"), args.seconds)
        print(f"frames at 390x844, bot playing, the game's frame time: {json.dumps(game)}")
        print(f"frames at 390x844, bot playing, between animation frames: {json.dumps(shown)}")
    server.shutdown()
    print(f"load average {os.getloadavg()[0]:.1f}")


if __name__ == "__main__":
    main()
