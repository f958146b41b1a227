#!/usr/bin/env python3
"""The game in a real browser: headless chromium opens the page built by scripts/web on a loopback
server and checks what a player would see. Each case says what it checks; a failure prints the
page's last console lines.
  tests/web/test_page.py [PAGE_FOLDER]      (default build/web)"""
import functools
import http.server
import json
import os
import struct
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, find_chromium  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PHONE = (390, 844)
# Software WebGL on a loaded CI machine: generous, since only a hang should fail.
LOAD_SECONDS = 90
PLAY_SECONDS = 240


def serve(folder):
    """The page and this folder's files (the scripts) on 127.0.0.1, on a free port."""

    class Handler(http.server.SimpleHTTPRequestHandler):
        def translate_path(self, path):
            if path.split("?")[0].startswith("/tests/"):
                return os.path.join(HERE, path.split("?")[0][len("/tests/"):])
            return super().translate_path(path)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def bot_lines(browser):
    text = browser.evaluate("document.getElementById('log').textContent") or ""
    return [json.loads(line) for line in text.splitlines() if line.strip()]


def wait_for_lines(browser, count):
    browser.wait_for(f"document.getElementById('log').textContent.trim().split('\\n').length >= {count} "
                     f"&& document.getElementById('log').textContent.trim() !== ''", PLAY_SECONDS)
    return bot_lines(browser)


def stored(browser):
    """Until the game has ended and the data folder is in IndexedDB."""
    browser.wait_for("document.body.dataset.ended === '1' && document.body.dataset.saving === '0'", LOAD_SECONDS)


def png_colours(path):
    """The distinct colours of an 8-bit RGB(A) PNG (what chromium writes), sampled every 4th pixel."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat, width, height, channels = 8, b"", 0, 0, 4
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "unexpected PNG format"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + n
    raw, stride = zlib.decompress(idat), width * channels
    previous, colours = bytearray(stride), set()
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        if y % 4 == 0:
            colours.update(bytes(line[x:x + 3]) for x in range(0, stride, channels * 4))
        previous = line
    return colours


def case_home_appears(base, profile, out):
    with Browser(profile, *PHONE) as b:
        b.open(base)
        seconds = b.wait_for("document.body.dataset.scene === 'Main'", LOAD_SECONDS)
        return f"home after {seconds:.1f} s"


def case_three_levels_then_reload_continues(base, profile, out):
    with Browser(profile, *PHONE) as b:
        b.open(base + "?autoplay=3&seed=1")
        lines = wait_for_lines(b, 3)
        assert [(l["level"], l["outcome"]) for l in lines] == [(1, "won"), (2, "won"), (3, "won")], lines
        stored(b)
    # A new browser on the same profile: only IndexedDB carried the progress over.
    with Browser(profile, *PHONE) as b:
        b.open(base + "?autoplay=1&seed=1")
        lines = wait_for_lines(b, 1)
        assert lines[0]["level"] == 4, f"the reloaded page played level {lines[0]['level']}, not 4"
    return "won 1-3; after the reload level 4"


def case_scripted_tap_on_play_starts_level_1(base, profile, out):
    with Browser(profile, *PHONE) as b:
        b.open(base + "?script=tests/tap-play.script")
        b.wait_for("document.body.dataset.ended === '1'", PLAY_SECONDS)
        scene = b.evaluate("document.body.dataset.scene")
        failed = [line for line in b.console if "expected the scene" in line]
        assert scene == "NewGameMode" and not failed, f"scene {scene}; {failed}"
        return "level 1 after the scripted tap"


def case_finger_on_play_starts_level_1(base, profile, out):
    with Browser(profile, *PHONE) as b:
        b.open(base)
        b.wait_for("document.body.dataset.scene === 'Main'", LOAD_SECONDS)
        time.sleep(1.5)  # the home's entrance animation
        b.tap(195, 490)
        b.wait_for("document.body.dataset.scene === 'NewGameMode'", LOAD_SECONDS)
        return "level 1 after a touch"


def case_phone_screenshot_is_not_blank(base, profile, out):
    with Browser(profile, *PHONE) as b:
        b.open(base)
        b.wait_for("document.body.dataset.scene === 'Main'", LOAD_SECONDS)
        time.sleep(1.5)
        shot = b.screenshot(os.path.join(out, "home-390x844.png"))
        colours = len(png_colours(shot))
        assert colours > 50, f"the home at 390x844 has {colours} colours"
        return f"{colours} colours"


CASES = [case_home_appears, case_three_levels_then_reload_continues, case_scripted_tap_on_play_starts_level_1,
         case_finger_on_play_starts_level_1, case_phone_screenshot_is_not_blank]


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "build", "web"))
    if not os.path.exists(os.path.join(folder, "quillo3d.wasm")):
        print(f"test_page: no page in {folder}: run scripts/web first", file=sys.stderr)
        return 2
    if not find_chromium():
        print("test_page: no chromium (scripts/web installs it)", file=sys.stderr)
        return 2
    server, base = serve(folder)
    failures = 0
    with tempfile.TemporaryDirectory(prefix="q3d-browser-") as tmp:
        for case in CASES:
            start = time.monotonic()
            try:
                what = case(base, os.path.join(tmp, case.__name__), tmp)
                print(f"ok   {case.__name__[5:]} ({what}, {time.monotonic() - start:.1f} s)")
            except (AssertionError, TimeoutError, RuntimeError) as e:
                failures += 1
                print(f"FAIL {case.__name__[5:]}: {e}")
    server.shutdown()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
