"""Headless chromium driven over its DevTools protocol (standard library only): the browser
tests open the game's page with it, wait on the page's hooks, tap and take screenshots."""
import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import time
import urllib.request


def find_chromium():
    """CHROMIUM, else the first chromium on PATH."""
    for name in (os.environ.get("CHROMIUM", ""), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


class _Socket:
    """The few WebSocket frames the protocol needs: masked text out, text in."""

    def __init__(self, address):
        hostport, path = address[len("ws://"):].split("/", 1)
        host, port = hostport.split(":")
        self.sock = socket.create_connection((host, int(port)), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET /{path} HTTP/1.1\r\nHost: {hostport}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        buf = b""
        while b"\r\n\r\n" not in buf:
            buf += self.sock.recv(4096)
        self.pending = buf.split(b"\r\n\r\n", 1)[1]

    def _read(self, n):
        while len(self.pending) < n:
            chunk = self.sock.recv(1 << 16)
            if not chunk:
                raise EOFError("chromium closed the connection")
            self.pending += chunk
        out, self.pending = self.pending[:n], self.pending[n:]
        return out

    def send(self, obj):
        data = json.dumps(obj).encode()
        mask = os.urandom(4)
        n = len(data)
        if n < 126:
            head = bytes([0x81, 0x80 | n])
        elif n < 1 << 16:
            head = bytes([0x81, 0x80 | 126]) + struct.pack(">H", n)
        else:
            head = bytes([0x81, 0x80 | 127]) + struct.pack(">Q", n)
        self.sock.sendall(head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def receive(self):
        message = b""
        while True:
            b0, b1 = self._read(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            message += self._read(n)
            if b0 & 0x80:
                return json.loads(message)


class Browser:
    """One headless chromium with a profile folder (kept between runs, so IndexedDB is too)."""

    def __init__(self, profile, width=390, height=844):
        self.width, self.height = width, height
        self.console = []
        os.makedirs(profile, exist_ok=True)
        port_file = os.path.join(profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        args = [find_chromium(), "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--remote-debugging-port=0", f"--user-data-dir={profile}", f"--window-size={width},{height}",
                "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-quic", "--autoplay-policy=no-user-gesture-required",
                "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # chromium refuses to start as root without it
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The file appears before chromium has written its port into it.
        start, port = time.monotonic(), None
        while port is None:
            if time.monotonic() - start > 30 or self.process.poll() is not None:
                raise RuntimeError("chromium did not start")
            time.sleep(0.05)
            if os.path.exists(port_file):
                words = open(port_file).read().split()
                port = int(words[0]) if len(words) >= 2 else None
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10))
        self.ws = _Socket([p for p in pages if p.get("type") == "page"][0]["webSocketDebuggerUrl"])
        self.ids = 0
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=False)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _event(self, message):
        method = message.get("method")
        if method == "Runtime.consoleAPICalled":
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"]))
        elif method == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))

    def call(self, method, **params):
        self.ids += 1
        mine = self.ids
        self.ws.send({"id": mine, "method": method, "params": params})
        while True:
            message = self.ws.receive()
            if message.get("id") == mine:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._event(message)

    def open(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload", ignoreCache=False)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        return result.get("result", {}).get("value")

    def wait_for(self, condition, timeout):
        """Seconds until the JavaScript condition held; raises TimeoutError with the page's state."""
        start = time.monotonic()
        probe = f"(function(){{try{{return !!({condition})}}catch(e){{return false}}}})()"
        while time.monotonic() - start < timeout:
            if self.evaluate(probe):
                return time.monotonic() - start
            time.sleep(0.1)
        scene = self.evaluate("document.body && document.body.dataset.scene")
        raise TimeoutError(f"{condition} not true within {timeout} s (scene {scene!r}); console:\n  "
                           + "\n  ".join(self.console[-20:]))

    def tap(self, x, y):
        """A finger down and up at a point of the page (CSS pixels)."""
        point = [{"x": x, "y": y}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        time.sleep(0.1)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        return path
