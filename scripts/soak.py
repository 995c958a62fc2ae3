#!/usr/bin/env python3
"""The soak's driver: web-service-sim and host-sim with the installed add-on over the real TLS link.

N requests, split between an international and a German host: imports of distinct buildups (walls,
slabs and roofs), repeats of earlier ones, counts, malformed texts, pings, and a dropped connection
every so many requests. Every answer is checked against what this driver expects, in order; the
final dump against every composite and element the imports made; the host's threads and
descriptors at the end against those after the warm-up. Exit status 1 on any failed check, 2 when
the run itself could not be made.
"""

import argparse
import http.client
import json
import os
import random
import shutil
import signal
import ssl
import subprocess
import sys
import threading
import time

# The construction names a marker line may carry and the element each gives (none: an Innenwand).
CONSTRUCTIONS = [
    ("Innenwand", "wall"),
    ("Gr\u00fcndungsplatte", "slab"),
    ("Steildach", "roof"),
    ("Oberste Geschossdecke Holz", "slab"),
    ("Au\u00dfenwand", "wall"),
    ("Oberste Geschossdecke Massiv", "slab"),
    ("Decken", "slab"),
    ("", "wall"),
]
LAYERS = [
    ("Gipskarton", "Finish", "0.0125", "Gipskartonplatte"),
    ("Holzrahmen", "Structure", "0.24", "Konstruktionsvollholz"),
    ("D\u00e4mmung", "Thermal", "0.06", "Holzfaser"),
    ("Dampfbremse", "Membrane Layer", "0.0002", "PE-Folie"),
    ("Beton", "Substrate", "0.2", "C25/30"),
    ("Putz", "Finish", "0.015", "Kalkputz"),
]
PUBLISHERS = ["Kavrel-Uston GmbH", "KAVREL-USTON", "Andere Firma"]

# Each host needs its warm-up request and one after it, or its figures at the end would be compared
# with themselves; scripts/soak refuses fewer before it builds anything.
LEAST_REQUESTS = 4

# Texts that the add-on answers with nothing at all.
IGNORED = [
    "pong",
    "not json at all",
    "[1,2,3]",
    '{"type":"archicad_receive_layered_import","data":"x"}',
    '{"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT"}',
    '{"data":"*cDWB*"}',
]
MALFORMED = [
    ("", "Empty"),
    ("no marker here\n/*start\nName\n", "Selected Format is not supported."),
    ("*cDWB* Innenwand\nno start line\nName\n", "Selected Format is not supported."),
    ("\n", "Selected Format is not supported."),
]


class CheckFailed(Exception):
    pass


class ProgramEnded(CheckFailed):
    """A program of the run ended while the run still needed it."""

    def __init__(self, what, output):
        super().__init__(what)
        self.output = output


class StartFailed(Exception):
    """The run could not be made: a program did not start, or the host ended before its link."""


def ended_how(code):
    """A program's end in words: a negative code is the signal that killed it."""
    if code >= 0:
        return f"ended with status {code}"
    try:
        name = f" ({signal.Signals(-code).name})"
    except ValueError:
        name = ""
    return f"was killed by signal {-code}{name}"


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


REMOVE = compact({"type": "REMOVE_MODAL", "modalId": "waitForArchiCAD"})


def imported(name):
    return compact({"type": "ADD_MODAL", "modalId": "successImportArchiCAD", "titleId": "success",
                    "messageId": "successImportArchiCAD", "closeable": True,
                    "messageValues": {"objectname": name}})


def already_imported(name):
    return compact({"type": "ADD_MODAL", "modalId": "successExist", "titleId": "notice",
                    "messageId": "successExist", "closeable": True,
                    "messageValues": {"objectname": name}})


def error_modal(message):
    return compact({"type": "ADD_MODAL", "modalId": "archiCadError", "titleId": "error",
                    "messageId": "archiCadMessage", "closable": True,
                    "messageValues": {"message": message}})


def count_reply(count):
    return compact({"type": "CAD_CLIENT_RECEIVE_KU_OBJECT_INFO", "objectCount": count})


class Buildup:
    """One distinct buildup: its text, its composite's name, its element and whether it counts."""

    def __init__(self, rng, lang, number):
        construction, self.element = CONSTRUCTIONS[number % len(CONSTRUCTIONS)]
        self.name = f"Soak {lang} {number:05d}"
        publisher = rng.choice(PUBLISHERS + [None])
        self.counts = publisher is not None and "kavrel-uston" in publisher.lower()
        lines = [f"Kavrel-Uston *cDWB* {construction}".rstrip(), "/*start", self.name]
        for layer in rng.sample(LAYERS, rng.randint(1, 4)):
            lines.append("\t".join(layer))
        if publisher is not None:
            lines.append(f"Herausgeber\t{publisher}")
        lines.append(f"U-Wert\t0.{rng.randint(10, 40)}")
        self.text = "\n".join(lines)


class ServiceLog:
    """The service's record file, read as it grows."""

    def __init__(self, path, check):
        self.path = path
        self.check = check  # raises when the run cannot go on, so no wait outlasts a program's end
        self.offset = 0
        self.rest = b""
        self.events = []

    def poll(self):
        try:
            with open(self.path, "rb") as file:
                file.seek(self.offset)
                data = file.read()
        except FileNotFoundError:
            return
        self.offset += len(data)
        lines = (self.rest + data).split(b"\n")
        self.rest = lines.pop()
        self.events.extend(json.loads(line) for line in lines if line.strip())

    def wait_for(self, condition, seconds, what):
        deadline = time.monotonic() + seconds
        while True:
            self.poll()
            found = condition()
            if found:
                return found
            self.check()
            if time.monotonic() > deadline:
                raise CheckFailed(f"timed out after {seconds} s waiting for {what}")
            time.sleep(0.002)


def answers(events, start):
    """The texts the add-on sent from event index start on, without its own Hello2 and ping."""
    return [e["text"] for e in events[start:] if e["event"] == "ws-in" and e["text"] not in ("Hello2", "ping")]


def proc_figures(pid):
    """The resident size, thread count, descriptor count and peak resident size of a process."""
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        fields = dict(line.split(":", 1) for line in status if ":" in line)
    rss = int(fields["VmRSS"].split()[0])
    threads = int(fields["Threads"])
    fds = len(os.listdir(f"/proc/{pid}/fd"))
    peak = int(fields["VmHWM"].split()[0])
    return rss, threads, fds, peak


def last_lines(path, count=5):
    """The end of a program's output, to say why it did not start."""
    try:
        with open(path, "rb") as file:
            lines = file.read().decode("utf-8", "replace").splitlines()
    except OSError as error:
        return f"  ({path}: {error.strerror})"
    return "\n".join(f"  {line}" for line in lines[-count:]) or "  (no output)"


class HostRun:
    """One host-sim with its own web-service-sim, driven through n requests."""

    def __init__(self, args, lang, requests, drop_every, seed):
        self.args = args
        self.lang = lang
        self.requests = requests
        self.drop_every = drop_every
        self.rng = random.Random(seed)
        self.work = os.path.join(args.work, lang)
        os.makedirs(self.work, exist_ok=True)
        self.log = ServiceLog(os.path.join(self.work, "service.jsonl"), self.check_running)
        self.port = args.port
        self.processes = []  # (name, process, its output file)
        self.stdout_lines = []
        self.feeding = True
        self.stdin_lock = threading.Lock()
        self.succeeded = []  # Buildups imported, in order
        self.tally = {"import": 0, "repeat": 0, "count": 0, "malformed": 0, "ping": 0, "ignored": 0,
                      "drop": 0, "resent": 0}
        self.memory = []  # (requests done, kB)
        self.connection = None
        self.current_link = None
        self.number = 0

    # --- processes -------------------------------------------------------------------------
    def start(self):
        self.start_service()
        self.start_host()
        threading.Thread(target=self.read_stdout, daemon=True).start()
        self.send_script("menu 32500 1", "palette click 2")
        # The host runs its event loop only inside a script word: keep it waiting, a second at a time.
        self.feeder = threading.Thread(target=self.feed, daemon=True)
        self.feeder.start()
        try:
            self.wait_for_first_link()
        except ProgramEnded as ended:
            raise StartFailed(f"{ended} before the add-on's connection:\n{ended.output}") from None

    def start_service(self):
        out_path = os.path.join(self.work, "service.out")
        command = [self.args.service, "--port", str(self.port), "--cert", os.path.join(self.args.testca, "server.pem"),
                   "--key", os.path.join(self.args.testca, "server.key"), "--record", self.log.path]
        try:
            with open(out_path, "wb") as service_out:
                service = subprocess.Popen(command, stdout=service_out, stderr=subprocess.STDOUT)
        except OSError as error:
            raise StartFailed(f"web-service-sim could not be started: {error}") from error
        self.processes.append(("web-service-sim", service, out_path))
        deadline = time.monotonic() + 20
        while True:
            with open(out_path, "rb") as service_out:
                if b"listening" in service_out.read():
                    return
            if service.poll() is not None:
                raise StartFailed(f"web-service-sim {ended_how(service.returncode)}:\n{last_lines(out_path)}")
            if time.monotonic() > deadline:
                raise StartFailed(f"web-service-sim was not listening after 20 s:\n{last_lines(out_path)}")
            time.sleep(0.01)

    def start_host(self):
        command = [os.path.join(self.args.host, "Host.app/Contents/MacOS/host-sim")]
        if self.lang != "INT":
            command += ["--lang", self.lang]
        self.host_err_path = os.path.join(self.work, "host.err")
        try:
            with open(self.host_err_path, "wb") as host_err:
                self.host = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=host_err)
        except OSError as error:
            raise StartFailed(f"host-sim could not be started: {error}") from error
        self.processes.append(("host-sim", self.host, self.host_err_path))

    def wait_for_first_link(self):
        self.current_link = self.log.wait_for(lambda: self.link_after(None), 30, "the add-on's connection")

    def check_running(self):
        """Raises ProgramEnded, naming the program and how it ended, when one of the run's has ended."""
        for name, process, output in self.processes:
            if process.poll() is not None:
                raise ProgramEnded(f"{name} {ended_how(process.returncode)}", last_lines(output))

    def check_running_within(self, seconds):
        """A failed request may come just before its cause, the service's end, can be seen."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.check_running()
            time.sleep(0.01)

    def figures(self):
        self.check_running()
        try:
            return proc_figures(self.host.pid)
        except (OSError, KeyError) as error:
            self.check_running_within(2)
            raise CheckFailed(f"the host's figures could not be read: {error!r}") from None

    def read_stdout(self):
        for raw in self.host.stdout:
            self.stdout_lines.append(raw.decode("utf-8", "replace").rstrip("\n"))

    def send_script(self, *lines):
        """Answers whether the host took the lines; one that has ended is reported by whoever waits on it."""
        with self.stdin_lock:
            try:
                self.host.stdin.write("".join(line + "\n" for line in lines).encode())
                self.host.stdin.flush()
            except BrokenPipeError:
                return False
        return True

    def feed(self):
        while self.feeding and self.send_script("wait 1"):
            time.sleep(1.05)

    def stop(self):
        for _, process, _ in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    # --- the link ----------------------------------------------------------------------------
    def link_after(self, previous):
        """The newest connection newer than previous (the service numbers them) that has said Hello2."""
        for event in reversed(self.log.events):
            if event["event"] == "ws-in" and event["text"] == "Hello2" and (previous is None or event["id"] > previous):
                return event["id"]
        return None

    def wait_for_link(self, previous):
        self.current_link = self.log.wait_for(lambda: self.link_after(previous), 30, "the add-on's connection")

    def control(self, method, path, body=b""):
        for attempt in range(2):
            if self.connection is None:
                context = ssl.create_default_context(cafile=os.path.join(self.args.testca, "root.pem"))
                self.connection = http.client.HTTPSConnection("localhost", self.port, context=context, timeout=30)
            try:
                self.connection.request(method, path, body=body)
                response = self.connection.getresponse()
                response.read()
                return response.status
            except (http.client.HTTPException, OSError) as error:
                self.connection.close()
                self.connection = None
                self.check_running()
                if attempt == 1:
                    self.check_running_within(2)
                    raise CheckFailed(f"{method} {path} failed: {error!r}") from None
        return None

    def send(self, path, body):
        """Sends a request; while the add-on is away (409) sends it again once it is back."""
        status = self.control("POST", path, body)
        if status == 409:
            self.tally["resent"] += 1
            self.wait_for_link(previous=self.current_link)
            status = self.control("POST", path, body)
        if status != 200:
            raise CheckFailed(f"POST {path} answered {status}")

    def drop(self):
        self.log.poll()
        start = len(self.log.events)
        if self.control("POST", "/control/drop") != 200:
            raise CheckFailed("POST /control/drop was refused")
        self.log.wait_for(lambda: any(e["event"] == "ws-end" for e in self.log.events[start:]), 10,
                          "the dropped connection's end")
        self.tally["drop"] += 1

    # --- one request -------------------------------------------------------------------------
    def exchange(self, path, body, expected, what):
        self.log.poll()
        start = len(self.log.events)
        self.send(path, body.encode("utf-8"))
        if expected:
            self.log.wait_for(lambda: len(answers(self.log.events, start)) >= len(expected), 60, what)
        got = answers(self.log.events, start)
        if got != expected:
            raise CheckFailed(f"{what}: expected {expected}, got {got}")

    def import_text(self, text, expected, what):
        self.exchange("/control/import", text, expected, what)

    def expected_count(self):
        return len({buildup.name for buildup in self.succeeded if buildup.counts})

    def one_request(self, number):
        roll = self.rng.random()
        if roll < 0.55 or not self.succeeded:
            buildup = Buildup(self.rng, self.lang, len(self.succeeded))
            self.import_text(buildup.text, [REMOVE, imported(buildup.name)], f"import of {buildup.name}")
            self.succeeded.append(buildup)
            self.tally["import"] += 1
        elif roll < 0.70:
            buildup = self.rng.choice(self.succeeded)
            self.import_text(buildup.text, [REMOVE, already_imported(buildup.name)], f"repeat of {buildup.name}")
            self.tally["repeat"] += 1
        elif roll < 0.80:
            expected = self.expected_count()
            self.exchange("/control/count", "", [count_reply(expected)], f"count at request {number}")
            self.tally["count"] += 1
        elif roll < 0.90:
            text, message = self.rng.choice(MALFORMED)
            self.import_text(text, [REMOVE, error_modal(message)], f"malformed text {text!r}")
            self.tally["malformed"] += 1
        elif roll < 0.95:
            self.exchange("/control/send", "pong", [], "pong")
            self.tally["ping"] += 1
        else:
            self.exchange("/control/send", self.rng.choice(IGNORED), [], "an ignored text")
            self.tally["ignored"] += 1

    # --- the run -------------------------------------------------------------------------------
    def run(self, done_before):
        self.start()
        warm_up = min(200, max(1, self.requests // 10))
        self.warm = None
        for number in range(1, self.requests + 1):
            self.number = number
            self.one_request(number)
            if number == warm_up:
                self.warm = self.figures()
                self.memory.append((number, self.warm[0]))
            elif number % 1000 == 0:
                self.memory.append((number, self.figures()[0]))
            # Not before the warm-up's figures: they are those of a connection in its steady state.
            if (done_before + number) % self.drop_every == 0 and warm_up < number < self.requests:
                self.drop()
        # Whatever an ignored text might still have caused shows up before this count's answer.
        self.exchange("/control/count", "", [count_reply(self.expected_count())], "the closing count")
        self.end = self.figures()
        if self.memory[-1][0] != self.requests:
            self.memory.append((self.requests, self.end[0]))
        self.check_threads_and_descriptors()
        self.finish()
        self.check_dump()

    def check_threads_and_descriptors(self):
        # The road holds one open connection after the warm-up and at the end, so the same threads
        # and descriptors; a ping or network thread of a dropped connection may still be on its way out.
        deadline = time.monotonic() + 15
        while True:
            _, threads, fds, self.peak = self.figures()
            if threads == self.warm[1] and fds == self.warm[2]:
                self.settled = (threads, fds)
                return
            if time.monotonic() > deadline:
                raise CheckFailed(f"threads {self.warm[1]} -> {threads}, descriptors {self.warm[2]} -> {fds}"
                                  " after warm-up and at the end")
            time.sleep(0.1)

    def finish(self):
        self.feeding = False
        self.feeder.join()
        seen = len(self.stdout_lines)
        self.send_script("dump")
        deadline = time.monotonic() + 300
        while not (self.stdout_lines[seen:] and "}" in self.stdout_lines[seen:]):
            self.check_running()
            if time.monotonic() > deadline:
                raise CheckFailed("no dump from host-sim")
            time.sleep(0.05)
        block = self.stdout_lines[seen:]
        block = block[block.index("{"):block.index("}") + 1]
        self.dump = json.loads("\n".join(block))
        self.send_script("palette close", "quit")
        self.host.stdin.close()
        if self.host.wait(120) != 0:
            raise ProgramEnded(f"host-sim {ended_how(self.host.returncode)} after its quit",
                               last_lines(self.host_err_path))

    def check_dump(self):
        composites = self.dump["attributes"]["composites"]
        names = [c["name"] for c in composites]
        expected = [b.name for b in self.succeeded]
        if sorted(names) != sorted(expected):
            missing = sorted(set(expected) - set(names))[:5]
            extra = sorted(set(names) - set(expected))[:5]
            raise CheckFailed(f"composites: {len(names)} in the dump, {len(expected)} expected;"
                              f" missing {missing}, unexpected {extra}")
        materials = [m["name"] for m in self.dump["attributes"]["buildingMaterials"]]
        if len(materials) != len(set(materials)):
            raise CheckFailed("a building material is in the dump twice")
        by_index = {c["index"]: c["name"] for c in composites}
        element_of = {b.name: b.element for b in self.succeeded}
        elements = self.dump["elements"]
        used = [by_index.get(e["settings"].get("composite")) for e in elements]
        if sorted(filter(None, used)) != sorted(expected) or len(elements) != len(expected):
            raise CheckFailed(f"elements: {len(elements)} in the dump, {len(expected)} expected,"
                              " each with a composite of its own")
        for element, name in zip(elements, used):
            if element["type"] != element_of[name]:
                raise CheckFailed(f"{name}: a {element['type']}, expected a {element_of[name]}")
        self.elements = len(elements)


def report(runs, started):
    total = sum(run.requests for run in runs)
    print(f"soak: {total} requests in {time.monotonic() - started:.0f} s")
    for run in runs:
        tally = ", ".join(f"{count} {kind}" for kind, count in run.tally.items())
        print(f"  host {run.lang}: {run.requests} requests: {tally}")
        print(f"    every import answered once, in order, rightly; every count right (last {run.expected_count()});"
              f" the dump holds {len(run.succeeded)} composites and {run.elements} elements, none twice, none lost")
        first, last = run.memory[0], run.memory[-1]
        per_thousand = (last[1] - first[1]) * 1000 / max(1, last[0] - first[0])
        print(f"    resident memory: {first[1]} kB after warm-up ({first[0]} requests), {last[1]} kB at the end,"
              f" {run.peak} kB at its peak, {per_thousand:.0f} kB per 1,000 requests; samples {run.memory}")
        print(f"    threads {run.warm[1]} after warm-up, {run.settled[0]} at the end;"
              f" descriptors {run.warm[2]} after warm-up, {run.settled[1]} at the end")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("requests", type=int, nargs="?", default=10000,
                        help=f"at least {LEAST_REQUESTS}, one host each half")
    parser.add_argument("--host", required=True, help="the installed host folder")
    parser.add_argument("--service", required=True, help="the web-service-sim program")
    parser.add_argument("--testca", required=True, help="the test authority's folder")
    parser.add_argument("--port", type=int, required=True, help="the service port the add-on was built for")
    parser.add_argument("--work", required=True, help="a folder for the logs")
    parser.add_argument("--seed", type=int, default=12)
    args = parser.parse_args()
    if args.requests < LEAST_REQUESTS:
        parser.error(f"the requests are at least {LEAST_REQUESTS}, not {args.requests}")

    # The road needs no viewer window: the palette's viewer button starts one that ends at once.
    viewer = os.path.join(args.host, "Add-Ons/Kavrel-Uston/Kavrel-Uston-Archicad-23-Addon.bundle",
                          "Contents/Resources/browsePane/Contents/MacOS/browsePane")
    try:
        shutil.copyfile(shutil.which("true"), viewer)
    except OSError as error:
        print(f"soak: could not start: no viewer to replace in the host folder: {error}", file=sys.stderr)
        return 2

    drop_every = max(100, args.requests // 6)
    halves = [("INT", args.requests - args.requests // 2), ("GER", args.requests // 2)]
    runs = []
    started = time.monotonic()
    done = 0
    try:
        for index, (lang, requests) in enumerate(halves):
            run = HostRun(args, lang, requests, drop_every, args.seed + index)
            runs.append(run)
            try:
                run.run(done)
            finally:
                run.stop()
            done += requests
    except CheckFailed as failure:
        run = runs[-1]
        print(f"soak: FAILED on host {run.lang} at request {run.number}: {failure} (logs in {args.work})",
              file=sys.stderr)
        if isinstance(failure, ProgramEnded):
            print(f"  its last output:\n{failure.output}", file=sys.stderr)
        for event in run.log.events[-12:]:
            print(f"  service saw: {compact(event)[:300]}", file=sys.stderr)
        return 1
    except StartFailed as failure:
        print(f"soak: could not start on host {runs[-1].lang}: {failure}\n(logs in {args.work})", file=sys.stderr)
        return 2
    report(runs, started)
    return 0


if __name__ == "__main__":
    sys.exit(main())
