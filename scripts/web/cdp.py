"""A small DevTools-protocol client for Debian's chromium, headless, with WebGL 2 drawn by
SwiftShader. Nothing is downloaded: the browser is the system's."""
import asyncio
import base64
import json
import os
import re
import shutil
import subprocess
import tempfile

import websockets


class Browser:
    """A headless chromium with a fresh profile, shut down on exit."""

    def __init__(self, executable="chromium"):
        self.executable = shutil.which(executable) or executable
        self.profile = tempfile.mkdtemp(prefix="pirouette-chromium-")
        self.process = None
        self.endpoint = None

    async def __aenter__(self):
        arguments = [
            self.executable, "--headless=new", "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader", "--remote-debugging-port=0",
            f"--user-data-dir={self.profile}", "--no-first-run", "--no-default-browser-check",
            "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--mute-audio", "--autoplay-policy=no-user-gesture-required",
            # Tests stay on this machine: no host name but localhost resolves.
            "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE localhost, EXCLUDE 127.0.0.1",
            "about:blank",
        ]
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)
        loop = asyncio.get_running_loop()
        while True:
            line = await loop.run_in_executor(None, self.process.stderr.readline)
            if not line:
                raise RuntimeError("chromium exited before it offered DevTools")
            found = re.search(r"DevTools listening on (ws://\S+)", line)
            if found:
                self.endpoint = found.group(1)
                break
        # Its later output is not read: keep the pipe from filling up.
        loop.run_in_executor(None, self.process.stderr.read)
        return self

    async def __aexit__(self, *exc):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)

    async def new_page(self):
        browser = await Session.connect(self.endpoint)
        created = await browser.send("Target.createTarget", url="about:blank")
        port = re.search(r":(\d+)/", self.endpoint).group(1)
        target = created["targetId"]
        page = await Session.connect(f"ws://127.0.0.1:{port}/devtools/page/{target}")
        page.browser_session = browser
        return page


class Session:
    """One DevTools connection: commands by name, events kept in order."""

    def __init__(self, socket):
        self.socket = socket
        self.next_id = 0
        self.waiting = {}
        self.events = []
        self.listeners = []
        self.reader = asyncio.create_task(self._read())

    @classmethod
    async def connect(cls, url):
        return cls(await websockets.connect(url, max_size=64 << 20))

    async def _read(self):
        async for text in self.socket:
            message = json.loads(text)
            if "id" in message:
                future = self.waiting.pop(message["id"], None)
                if future and not future.done():
                    future.set_result(message)
            else:
                self.events.append(message)
                for listener in self.listeners:
                    listener(message)

    async def send(self, method, **params):
        self.next_id += 1
        future = asyncio.get_running_loop().create_future()
        self.waiting[self.next_id] = future
        await self.socket.send(json.dumps({"id": self.next_id, "method": method,
                                           "params": params}))
        reply = await asyncio.wait_for(future, 60)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error']}")
        return reply.get("result", {})

    async def evaluate(self, expression):
        result = await self.send("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    async def screenshot(self, path):
        shot = await self.send("Page.captureScreenshot", format="png")
        with open(path, "wb") as out:
            out.write(base64.b64decode(shot["data"]))

    async def touch(self, kind, points):
        await self.send("Input.dispatchTouchEvent", type=kind,
                        touchPoints=[{"x": x, "y": y, "id": 0} for x, y in points])

    async def close(self):
        self.reader.cancel()
        await self.socket.close()
