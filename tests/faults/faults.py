#!/usr/bin/env python3
"""Fault runs: a scripted play-through killed with SIGKILL at random moments, each kill
followed by a start on the same data folder, then damaged saves started on.

After each kill the store is read through a copy of its files and checked against the
state dumps the killed run wrote every tenth of a second of its script (the "modules"
section: per module the digest of its last write, since when it holds unwritten changes):
  - the store opens with no error and every module reads back exactly the stored text;
  - the store holds each module's last write seen in the last dump before the kill, or
    a later one, never an older one;
  - in that dump no module held a change older than one second (and one frame) of game
    time, so nothing older than that is lost as of at most a tenth of a second before the
    kill.
Each damaged save (the database file truncated or garbage, a module's text truncated,
garbage or nested very deep) must give its error line, be kept aside byte for byte, and
the game must start. Ends with a one-line summary; exit status 1 on any failure."""
import argparse
import hashlib
import json
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
NEW_PLAYER = os.path.join(HERE, "..", "playthrough", "new-player.txt")
FIXED_DT = 0.02
DUMP_EVERY = 0.1  # script seconds between the killed run's dumps
DUMP_RING = 30  # dump files kept in turn: three seconds of history
WRITE_DELAY = 1.0  # what a module may hold unwritten, in game seconds
TOLERANCE = FIXED_DT + 1e-3  # a write waits for the first frame past its second
ERROR_LINE = re.compile(r"^\[error\] ", re.M)


def parse_args():
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--game", required=True, help="the tidewend executable")
    p.add_argument("--work", required=True, help="a folder for data folders and dumps")
    p.add_argument("--count", type=int, default=1000, help="kills (default 1000)")
    p.add_argument("--seed", type=int, default=1, help="seed of the kill moments (default 1)")
    p.add_argument("--game-seed", type=int, default=23,
                   help="the game's seed (default 23, the play-through's)")
    p.add_argument("--script", default=os.path.normpath(NEW_PLAYER),
                   help="the play-through script (default: the new player's play-through, "
                   "from the launcher; tests/faults/play.txt is a short one in the game scene)")
    p.add_argument("--scene", default=None,
                   help="the first scene (default: Enter for scripts in tests/faults, else "
                   "the launcher)")
    p.add_argument("--jobs", type=int, default=2, help="runs at once (default 2)")
    p.add_argument("--chain", type=int, default=4,
                   help="kills on one data folder before it starts afresh (default 4)")
    return p.parse_args()


def script_lines(path):
    """(seconds, text) of each action line, in order."""
    lines = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            text = raw.split("#", 1)[0].strip()
            if text:
                lines.append((float(text.split()[0]), text))
    return lines


def with_dumps(lines, ring_dir):
    """The script with a dump to the ring's next file every DUMP_EVERY seconds up to its end."""
    end = lines[-1][0] if lines else 0.0
    out = []
    i = 0
    n = 1
    while True:
        t = round(n * DUMP_EVERY, 6)
        if t > end:
            break
        while i < len(lines) and lines[i][0] <= t:
            out.append(lines[i][1])
            i += 1
        out.append("{0:.3f} dump {1}".format(t, os.path.join(ring_dir, "d{0:02d}.json".format(
            n % DUMP_RING))))
        n += 1
    out.extend(text for _, text in lines[i:])
    return "\n".join(out) + "\n"


def md5(data):
    return hashlib.md5(data).hexdigest()


def read_store(data_dir, scratch):
    """{key: (kind, bytes)} of the store, read from a copy so that nothing touches the files
    the next start opens. None when there is no store file."""
    db = os.path.join(data_dir, "prefs.db")
    if not os.path.exists(db):
        return None
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    for suffix in ("", "-wal"):
        if os.path.exists(db + suffix):
            shutil.copyfile(db + suffix, os.path.join(scratch, "prefs.db" + suffix))
    conn = sqlite3.connect(os.path.join(scratch, "prefs.db"))
    conn.text_factory = bytes
    try:
        rows = conn.execute("SELECT key, typeof(value), value FROM player_prefs").fetchall()
    except sqlite3.DatabaseError as e:
        return {"(unreadable)": ("error", str(e).encode())}
    finally:
        conn.close()
    out = {}
    for key, kind, value in rows:
        out[key.decode("utf-8", "replace")] = (kind.decode(), value if isinstance(
            value, bytes) else str(value).encode())
    return out


def module_digests(store):
    return {k: md5(v) for k, (kind, v) in (store or {}).items()
            if k.endswith("_Prefs") and kind == "text"}


def game_command(args, data_dir, extra, scene=None):
    cmd = [args.game, "--headless", "--fixed-dt", str(FIXED_DT), "--seed", str(args.game_seed),
           "--data-dir", data_dir]
    scene = args.scene if scene is None else scene
    if scene:
        cmd += ["--scene", scene]
    return cmd + extra


def check_start(args, data_dir, work, name, expect_errors=()):
    """Starts the game on data_dir for a few frames. (failures, dump, log)."""
    dump = os.path.join(work, name + ".json")
    if os.path.exists(dump):
        os.remove(dump)
    # Straight into the game scene, where every module is made.
    cmd = game_command(args, data_dir, ["--frames", "10", "--dump-state", dump], "Enter")
    r = subprocess.run(cmd, cwd=work, capture_output=True, text=True, errors="replace",
                       timeout=120)
    failures = []
    log = r.stderr + r.stdout
    if r.returncode != 0:
        failures.append("{0}: the start ended with status {1}: {2}".format(
            name, r.returncode, log[-2000:]))
        return failures, None, log
    errors = [line for line in log.splitlines() if ERROR_LINE.match(line)]
    unexpected = [e for e in errors if not any(re.search(x, e) for x in expect_errors)]
    if unexpected:
        failures.append("{0}: error lines at the start: {1}".format(name, unexpected[:5]))
    for x in expect_errors:
        if not any(re.search(x, e) for e in errors):
            failures.append("{0}: no error line like /{1}/: {2}".format(name, x, errors[:5]))
    try:
        with open(dump, encoding="utf-8") as f:
            state = json.load(f)
    except (OSError, ValueError) as e:
        failures.append("{0}: no readable dump: {1}".format(name, e))
        return failures, None, log
    if "player" not in state or "ship" not in state:
        failures.append("{0}: the game scene did not start: sections {1}".format(
            name, sorted(state)))
    return failures, state, log


def check_read_back(name, stored, state):
    """Every stored module text was read back, byte for byte, by its module."""
    failures = []
    restored = {m["key"]: m.get("restored") for m in state.get("modules", [])}
    for key, digest in module_digests(stored).items():
        if key not in restored:
            failures.append("{0}: no module read {1}".format(name, key))
        elif restored[key] != digest:
            failures.append("{0}: {1} read back {2}, the store holds {3}".format(
                name, key, restored[key], digest))
    for key in stored or {}:
        if key.endswith("_Unreadable") or re.search(r"_Unreadable_\d+$", key):
            failures.append("{0}: a save was found unreadable: {1}".format(name, key))
    return failures


def last_dumps(ring_dir):
    dumps = []
    for f in os.listdir(ring_dir):
        if re.fullmatch(r"d\d\d\.json", f):
            try:
                with open(os.path.join(ring_dir, f), encoding="utf-8") as fh:
                    dumps.append(json.load(fh))
            except (OSError, ValueError):
                pass  # a dump is renamed into place whole; anything else is not one
    return sorted(dumps, key=lambda d: d.get("time", 0))


def check_kill(name, before, after, dumps):
    """The store after the kill against the killed run's dumps. (failures, oldest unwritten
    change at the last dump in game seconds or None, the last dump's time or None)."""
    failures = []
    if not dumps:
        return failures, None, None
    last = dumps[-1]
    t = last["time"]
    oldest = 0.0
    stored = module_digests(after)
    earlier = module_digests(before)
    for m in last.get("modules", []):
        key = m["key"]
        if m.get("dirty"):
            age = t - m["dirtySince"]
            oldest = max(oldest, age)
            if age > WRITE_DELAY + TOLERANCE:
                failures.append("{0}: at {1:.2f} s {2} held a change of {3:.2f} s unwritten".format(
                    name, t, key, age))
        latest = m.get("written")
        if latest is None:
            continue
        s = stored.get(key)
        if s == latest:
            continue
        older = {d["written"] for dump in dumps for d in dump.get("modules", [])
                 if d["key"] == key and d.get("written") and d["writtenAt"] < m["writtenAt"]}
        if earlier.get(key):
            older.add(earlier[key])
        older.discard(latest)
        if s is None or s in older:
            failures.append("{0}: {1} lost its write of {2:.2f} s (the store holds {3})".format(
                name, key, m["writtenAt"], "nothing" if s is None else "an older one"))
    return failures, oldest, t


class Runner:
    def __init__(self, args):
        self.args = args
        self.lock = threading.Lock()
        self.failures = []
        self.kills = 0
        self.restarts = 0
        self.oldest = 0.0
        self.gap = 0.0
        self.no_dump = 0
        self.done = 0
        self.quits = 0
        self.starts = 0

    def reference(self):
        """One whole run: clean, and how long it lasts."""
        work = os.path.join(self.args.work, "reference")
        shutil.rmtree(work, ignore_errors=True)
        ring = os.path.join(work, "ring")
        os.makedirs(ring)
        data = os.path.join(work, "data")
        script = os.path.join(work, "play.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(with_dumps(script_lines(self.args.script), ring))
        start = time.monotonic()
        r = subprocess.run(game_command(self.args, data, ["--script", script]), cwd=work,
                           capture_output=True, text=True, errors="replace", timeout=3600)
        seconds = time.monotonic() - start
        errors = [line for line in (r.stderr + r.stdout).splitlines() if ERROR_LINE.match(line)]
        if r.returncode != 0 or errors:
            sys.exit("faults: the play-through itself fails (status {0}): {1}".format(
                r.returncode, errors[:5] or (r.stderr[-2000:])))
        dumps = last_dumps(ring)
        failures, _, _ = check_kill("reference", None, read_store(data, os.path.join(
            work, "copy")), dumps)
        self.failures += failures
        return seconds

    def worker(self, index, iterations, delays):
        args = self.args
        work = os.path.join(args.work, "w{0}".format(index))
        data = os.path.join(work, "data")
        ring = os.path.join(work, "ring")
        copy = os.path.join(work, "copy")
        script = os.path.join(work, "play.txt")
        os.makedirs(work, exist_ok=True)
        with open(script, "w", encoding="utf-8") as f:
            f.write(with_dumps(script_lines(args.script), ring))
        for n, i in enumerate(iterations):
            if n % args.chain == 0:
                shutil.rmtree(data, ignore_errors=True)
            delay = delays[i]
            # A run that ends before its moment was a normal quit, checked as well; the
            # next one on the same folder is killed within the time that one took.
            retry = random.Random(args.seed * 1000003 + i)
            while True:
                ended, took = self.attempt(i, delay, data, ring, copy, script, work)
                if not ended:
                    break
                delay = retry.uniform(0.0, took * 0.95)
            with self.lock:
                self.done += 1
                if self.done % 50 == 0:
                    print("faults: {0} of {1} kills".format(self.done, args.count), flush=True)

    def attempt(self, i, delay, data, ring, copy, script, work):
        """One run killed at `delay` seconds, then a start. (ended by itself, seconds run)."""
        args = self.args
        name = "kill {0} ({1:.2f} s)".format(i + 1, delay)
        shutil.rmtree(ring, ignore_errors=True)
        os.makedirs(ring)
        before = read_store(data, copy)
        start = time.monotonic()
        proc = subprocess.Popen(game_command(args, data, ["--script", script]), cwd=work,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            proc.wait(timeout=delay)
            ended = True
        except subprocess.TimeoutExpired:
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            ended = False
        took = time.monotonic() - start
        if ended:
            name = "quit after {0} ({1:.2f} s)".format(name, took)
        after = read_store(data, copy)
        failures, oldest, t = check_kill(name, before, after, last_dumps(ring))
        start_failures, state, _ = check_start(args, data, work, "start after " + name)
        failures += start_failures
        if state is not None:
            failures += check_read_back("start after " + name, after, state)
        with self.lock:
            if ended:
                self.quits += 1
            else:
                self.kills += 1
            self.starts += 1
            self.restarts += 1 if not start_failures else 0
            if oldest is None:
                self.no_dump += 1
            else:
                self.oldest = max(self.oldest, oldest)
            self.failures += failures
            for f in failures:
                print("FAILED:", f, flush=True)
        return ended, took


# Each damaged save: how it is made from a good data folder, the error line it must give,
# and where the damaged bytes must be found afterwards.
def damage_file(data, rng, how):
    db = os.path.join(data, "prefs.db")
    with open(db, "rb") as f:
        good = f.read()
    if how == "truncated":
        bad = good[:max(100, len(good) // 2)]
    else:
        bad = bytes(rng.randrange(256) for _ in range(len(good)))
    with open(db, "wb") as f:
        f.write(bad)
    return bad


def damage_text(data, key, how):
    conn = sqlite3.connect(os.path.join(data, "prefs.db"))
    conn.text_factory = bytes
    (good,) = conn.execute("SELECT value FROM player_prefs WHERE key=?", (key,)).fetchone()
    if how == "truncated":
        bad = good[:len(good) // 2]
    elif how == "garbage":
        bad = bytes(random.Random(len(good)).randrange(1, 256) for _ in range(200))
    else:  # nested far deeper than any save
        bad = b'{"EquipSlotList":' + b"[" * 200000 + b"]" * 200000 + b"}"
    conn.execute("UPDATE player_prefs SET value=CAST(? AS TEXT) WHERE key=?", (bad, key))
    conn.commit()
    conn.close()
    return bad


def run_damaged(runner, rng):
    args = runner.args
    work = os.path.join(args.work, "damaged")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    good = os.path.join(work, "good")
    # A whole play-through, quit normally: every module has written its text.
    r = subprocess.run(game_command(args, good, ["--script", args.script]), cwd=work,
                       capture_output=True, timeout=3600)
    if r.returncode != 0:
        return ["damaged saves: the play-through that makes the save failed"], 0, 0
    cases = [("database truncated", "file", "truncated", None),
             ("database garbage", "file", "garbage", None)]
    for key in sorted(module_digests(read_store(good, os.path.join(work, "copy")))):
        for how in ("truncated", "garbage", "deep"):
            cases.append(("{0} {1}".format(key, how), "text", how, key))
    failures = []
    kept = 0
    for label, where, how, key in cases:
        data = os.path.join(work, re.sub(r"\W+", "-", label))
        shutil.copytree(good, data)
        for suffix in ("-wal", "-shm"):
            if os.path.exists(os.path.join(data, "prefs.db" + suffix)):
                os.remove(os.path.join(data, "prefs.db" + suffix))
        if where == "file":
            bad = damage_file(data, rng, how)
            expect = [r"Prefs: database .* is damaged .*; kept it as .*prefs\.db\.damaged"]
        else:
            bad = damage_text(data, key, how)
            expect = [re.escape(key) + r": the saved text cannot be read .*; it is kept under " +
                      re.escape(key) + "_Unreadable"]
        case_failures, state, _ = check_start(args, data, work, label, expect)
        if where == "file":
            aside = os.path.join(data, "prefs.db.damaged")
            if not os.path.exists(aside) or open(aside, "rb").read() != bad:
                case_failures.append(label + ": the damaged file is not kept aside as it was")
        else:
            stored = read_store(data, os.path.join(work, "copy")) or {}
            if stored.get(key + "_Unreadable", (None, None))[1] != bad:
                case_failures.append(label + ": the damaged text is not kept aside as it was")
        if not case_failures:
            kept += 1
        for f in case_failures:
            print("FAILED:", f, flush=True)
        failures += case_failures
    return failures, kept, len(cases)


def main():
    args = parse_args()
    args.game = os.path.abspath(args.game)
    args.script = os.path.abspath(args.script)
    args.work = os.path.abspath(args.work)
    if args.scene is None:
        args.scene = "Enter" if os.path.dirname(args.script) == HERE else ""
    os.makedirs(args.work, exist_ok=True)
    rng = random.Random(args.seed)
    runner = Runner(args)
    seconds = runner.reference()
    print("faults: the play-through takes {0:.1f} s; {1} kills, seed {2}".format(
        seconds, args.count, args.seed), flush=True)
    # From the process start to a little past its end: kills in start-up and at quit too.
    delays = [rng.uniform(0.0, seconds * 1.05) for _ in range(args.count)]
    jobs = max(1, args.jobs)
    threads = [threading.Thread(target=runner.worker,
                                args=(j, list(range(j, args.count, jobs)), delays))
               for j in range(jobs)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    damaged_failures, kept, cases = run_damaged(runner, rng)
    failures = runner.failures + damaged_failures
    print("faults: {0} kills (and {1} runs that quit first), {2}/{3} starts clean with every "
          "module read back, {4} losses, oldest unwritten change {5:.2f} s of game time ({6} "
          "runs stopped before their first dump); {7}/{8} damaged saves kept aside with the game "
          "started: {9}".format(
              runner.kills, runner.quits, runner.restarts, runner.starts,
              len([f for f in runner.failures if "lost" in f or "unwritten" in f]),
              runner.oldest, runner.no_dump, kept, cases, "FAIL" if failures else "PASS"))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
