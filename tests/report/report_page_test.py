#!/usr/bin/python3
"""Opens run reports in headless Chromium over its DevTools protocol: the page loads with
no console error, the counts it shows are those of the trace, and selecting and filtering
work.

usage: report_page_test.py PIROUETTE SCENARIO WORKDIR
"""
import asyncio
import collections
import json
import os
import re
import shutil
import subprocess
import sys
import urllib.request

import websockets

SDK_PREFIXES = [("kit.", "VeskKit"), ("max.", "VeskKit"), ("ga.", "GameAnalytics"),
                ("fb.", "Facebook"), ("adjust.", "Adjust"), ("firebase.", "Firebase")]
SDK_EXACT = {"design": "GameAnalytics", "notify": "Notifications"}
NAME_KEYS = ["name", "event", "token", "op", "kind", "action", "status", "format", "cue",
             "level"]


def sdk_of(record):
    ev = record["ev"]
    if ev in SDK_EXACT:
        return SDK_EXACT[ev]
    for prefix, sdk in SDK_PREFIXES:
        if ev.startswith(prefix):
            return sdk
    return ""


def name_of(record):
    for key in NAME_KEYS:
        if isinstance(record.get(key), str):
            return record[key]
    return ""


def expected_counts(records):
    """The counts the page must show, by their data-key, worked out from the trace."""
    counts = collections.Counter()
    for sdk in ["VeskKit", "GameAnalytics", "Facebook", "Adjust", "Firebase", "Notifications"]:
        counts["sdk/" + sdk] = 0
    counts["rewards"] = 0
    counts["interstitials"] = 0
    for record in records:
        sdk = sdk_of(record)
        if sdk:
            counts["sdk/" + sdk] += 1
            counts["name/%s/%s/%s" % (sdk, record["ev"], name_of(record))] += 1
        if record["ev"] == "kit.ad":
            counts["ad/%s/%s" % (record["format"], record["answer"]["outcome"])] += 1
        if record["ev"] == "kit.ad.notify" and record["kind"] == "reward":
            counts["rewards"] += 1
        if record["ev"] == "kit.ad.notify" and record["kind"] == "displayed" \
                and record["format"] == "interstitial":
            counts["interstitials"] += 1
    shown = {key: str(value) for key, value in counts.items()}
    scenes = [r for r in records if r["ev"] == "scene"]
    end = max(r["t"] for r in records)
    seconds = collections.defaultdict(float)
    visits = collections.Counter()
    for i, scene in enumerate(scenes):
        until = scenes[i + 1]["t"] if i + 1 < len(scenes) else end
        key = "scene/%d/%s" % (scene["index"], scene["name"])
        seconds[key] += until - scene["t"]
        visits[key + "/visits"] += 1
    shown.update({key: "%.2f" % value for key, value in seconds.items()})
    shown.update({key: str(value) for key, value in visits.items()})
    shown["records"] = str(len(records))
    return shown


class Page:
    """One browser tab, spoken to over the DevTools protocol."""

    def __init__(self, socket):
        self.socket = socket
        self.next_id = 0
        self.errors = []
        self.loaded = asyncio.Event()

    async def call(self, method, **params):
        self.next_id += 1
        ask = self.next_id
        await self.socket.send(json.dumps({"id": ask, "method": method, "params": params}))
        while True:
            message = json.loads(await self.socket.recv())
            if message.get("id") == ask:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self.note(message)

    def note(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.exceptionThrown":
            self.errors.append("exception: " + json.dumps(params["exceptionDetails"])[:400])
        elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            self.errors.append("console: " + json.dumps(params.get("args"))[:400])
        elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
            self.errors.append("log: " + params["entry"].get("text", ""))
        elif method == "Page.loadEventFired":
            self.loaded.set()

    async def wait_loaded(self):
        while not self.loaded.is_set():
            self.note(json.loads(await self.socket.recv()))

    async def evaluate(self, expression):
        result = await self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError("evaluating %s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")


def start_browser(workdir):
    profile = os.path.join(workdir, "profile")
    shutil.rmtree(profile, ignore_errors=True)
    browser = subprocess.Popen(
        ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
         "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE localhost, EXCLUDE 127.0.0.1",
         "--remote-debugging-port=0", "--user-data-dir=" + profile, "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    for line in browser.stderr:
        found = re.search(r"DevTools listening on ws://([^/]+)/", line)
        if found:
            return browser, found.group(1)
    raise RuntimeError("chromium ended without opening its DevTools port")


async def check_page(host, html, records, failures):
    expected = expected_counts(records)
    with urllib.request.urlopen("http://%s/json/list" % host, timeout=10) as answer:
        targets = json.load(answer)
    target = next(t for t in targets if t["type"] == "page")
    async with websockets.connect(target["webSocketDebuggerUrl"], max_size=None) as socket:
        page = Page(socket)
        for domain in ("Page", "Runtime", "Log"):
            await page.call(domain + ".enable")
        await page.call("Page.navigate", url="file://" + os.path.abspath(html))
        await asyncio.wait_for(page.wait_loaded(), 30)

        def fail(what):
            failures.append("%s: %s" % (os.path.basename(html), what))

        if await page.evaluate("document.body.dataset.ready") != "true":
            fail("the page's script did not finish")
        shown = await page.evaluate(
            "Object.fromEntries([...document.querySelectorAll('[data-key]')]"
            ".map(e => [e.dataset.key, e.textContent.trim()]))")
        for key in sorted(set(expected) | set(shown)):
            if expected.get(key) != shown.get(key):
                fail("%s shows %s, the trace gives %s" % (key, shown.get(key), expected.get(key)))

        # Every record is a mark on each of its lanes; a kit event on both streams twice.
        marks = await page.evaluate("document.querySelectorAll('#timeline .mark').length")
        both = sum(1 for r in records if r["ev"] == "kit.event"
                   and "ua" in r.get("answer", {}).get("streams", []))
        if marks != len(records) + both:
            fail("%d marks for %d records" % (marks, len(records) + both))

        # Selecting a Facebook mark shows that record's fields.
        facebook = [i for i, r in enumerate(records) if sdk_of(r) == "Facebook"]
        if facebook:
            index = facebook[0]
            await page.evaluate(
                "document.querySelector('#timeline .mark[data-index=\"%d\"]').click()" % index)
            fields = await page.evaluate(
                "[...document.querySelectorAll('#fields tr td:first-child')].map(e => e.textContent)")
            if fields != list(records[index].keys()):
                fail("the selected mark shows %s, not %s" % (fields, list(records[index])))

        # Filters: by SDK, then by event name.
        async def filtered(sdk, name):
            return await page.evaluate(
                "(() => { const s = document.getElementById('filter-sdk'); s.value = %s;"
                " s.dispatchEvent(new Event('change'));"
                " const n = document.getElementById('filter-name'); n.value = %s;"
                " n.dispatchEvent(new Event('input'));"
                " return [Number(document.getElementById('shown-count').dataset.shown),"
                " document.querySelectorAll('#events tbody tr:not(.hidden)').length]; })()"
                % (json.dumps(sdk), json.dumps(name)))

        for sdk in ("Adjust", "Firebase", "(game)"):
            want = sum(1 for r in records if sdk_of(r) == ("" if sdk == "(game)" else sdk))
            got = await filtered(sdk, "")
            if got != [want, want]:
                fail("filter %s shows %s, the trace has %d" % (sdk, got, want))
        want = sum(1 for r in records
                   if "level_complete" in r["ev"].lower() or "level_complete" in name_of(r).lower())
        got = await filtered("", "level_complete")
        if got != [want, want]:
            fail("name filter shows %s, the trace has %d" % (got, want))
        for error in page.errors:
            fail(error)


def main():
    pirouette, scenario, workdir = sys.argv[1:4]
    os.makedirs(workdir, exist_ok=True)
    trace = os.path.join(workdir, "run.jsonl")
    from_sim = os.path.join(workdir, "from-sim.html")
    from_trace = os.path.join(workdir, "from-trace.html")
    subprocess.run([pirouette, "sim", "--scenario", scenario, "--data-dir",
                    os.path.join(workdir, "data"), "--fresh", "--trace", trace,
                    "--html", from_sim], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    subprocess.run([pirouette, "report", trace, "--html", from_trace], check=True)
    with open(trace) as lines:
        records = [json.loads(line) for line in lines if line.strip()]

    failures = []
    browser, host = start_browser(workdir)
    try:
        for html in (from_sim, from_trace):
            asyncio.run(asyncio.wait_for(check_page(host, html, records, failures), 60))
    finally:
        browser.kill()
        browser.wait()
    for failure in failures:
        print("FAIL " + failure)
    print("%d passed, %d failed" % (2 - len({f.split(":")[0] for f in failures}),
                                    len({f.split(":")[0] for f in failures})))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
