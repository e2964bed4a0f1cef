#!/usr/bin/env python3
"""Soak run: minutes of random play at a fixed step, the script made from a seed.

The player's save starts past the tutorial, so that the ship drifts and islands come. The
script walks, swims, turns, throws and swings; aims the hook at floating objects and throws
it; aims the hammer at a building spot and places a piece (and taps the button that takes
one down); taps every button that a look at the game finds (first the screen's, then those
of the panels they open, then those of panels that come on their own in shorter random
runs), so that panels open and close; and taps random points. A dump every minute records
the resident memory, the pools and the world.

Checks: the run ends normally with no error line; resident memory at the end within 5 % of
the memory at five minutes; every pool bounded: none makes new copies in each of the
run's last three quarters (more than a few in its second half). A pool makes a copy only
when all its parked ones are out, so a copy made late is a new need met once (a panel
opened for the first time), while one that leaks makes copies all along. Minutes are the script's clock (one fixed step a frame, paused or not); dumps'
"time" is the game clock, which stands still while a panel pauses the game. Ends with a
one-line summary; exit status 1 on any failure."""
import argparse
import json
import os
import random
import re
import shutil
import sqlite3
import subprocess
import sys
import time

FIXED_DT = 0.02
DUMP_EVERY = 60.0
WARM_UP = 300.0  # seconds before memory is compared
MEMORY_GROWTH = 0.05
# Copies a pool may add in the second half of the run even while it grows in every quarter.
POOL_MARGIN = 8
ERROR_LINE = re.compile(r"^\[error\] ", re.M)
# Widgets a player taps, by the last name of their paths.
TAPPABLE = re.compile(r"^Btn|Button$|Close|^Slot\d+$|^Tab\d*$|^Item\d+$|Toggle")
HOOK_SLOT = "UIMain/QuickBar/Slot1"
HAMMER_SLOT = "UIMain/QuickBar/Slot0"
HOOK_ICON = "UIMain/HoldItemUI/UIControlHoldItem/Round/Icon"
HAMMER_ICON = "UIMain/HoldItemUI/UIControlHoldItemHammer/Round/Icon"
# The player's save as the end of the tutorial leaves it (its last step); the rest of the
# save is the game's own.
AFTER_TUTORIAL = ("MPlayer_Prefs", '{"GuideStep":4}')


def parse_args():
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--game", required=True, help="the tidewend executable")
    p.add_argument("--work", required=True, help="a folder for the data folder and dumps")
    p.add_argument("--minutes", type=float, default=60.0, help="game minutes (default 60)")
    p.add_argument("--seed", type=int, default=1, help="seed of the script and the game")
    p.add_argument("--tutorial", action="store_true",
                   help="start on a new save, in the tutorial (default: past it)")
    return p.parse_args()


def run(args, data, script, log_path):
    cmd = [args.game, "--headless", "--fixed-dt", str(FIXED_DT), "--seed", str(args.seed),
           "--scene", "Enter", "--data-dir", data, "--script", script]
    # The dumps give the resident memory only when asked.
    env = dict(os.environ, TIDEWEND_DUMP_PROCESS="1")
    with open(log_path, "w", encoding="utf-8") as log:
        start = time.monotonic()
        r = subprocess.run(cmd, stdout=log, stderr=subprocess.STDOUT, env=env)
    return r.returncode, time.monotonic() - start


def new_data(args, data):
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    if args.tutorial:
        return
    conn = sqlite3.connect(os.path.join(data, "prefs.db"))
    conn.execute("CREATE TABLE player_prefs(key TEXT PRIMARY KEY NOT NULL, value)")
    conn.execute("INSERT INTO player_prefs VALUES(?, ?)", AFTER_TUTORIAL)
    conn.commit()
    conn.close()


def buttons_in(path):
    with open(path, encoding="utf-8") as f:
        state = json.load(f)
    paths = [w["path"] for w in state.get("ui", {}).get("widgets", [])]
    return {p for p in paths if TAPPABLE.search(p.rsplit("/", 1)[-1])}


def probe(args, work):
    """The paths of the buttons shown in the game scene after it starts, and of those that
    tapping each of them shows (a panel's own buttons), each tap in a start of its own."""
    def look(taps):
        data = os.path.join(work, "probe-data")
        new_data(args, data)
        dump = os.path.join(work, "probe.json")
        lines = ["{0:.1f} tap @{1}".format(3 + i, b) for i, b in enumerate(taps)]
        lines += ["{0:.1f} dump {1}".format(3.5 + len(taps), dump),
                  "{0:.1f} quit".format(3.6 + len(taps))]
        script = os.path.join(work, "probe.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        code, _ = run(args, data, script, os.path.join(work, "probe.log"))
        if code != 0:
            sys.exit("soak: the game does not start (status {0})".format(code))
        return buttons_in(dump)

    first = look([])
    found = set(first)
    for button in sorted(first):
        found |= look([button])
    return sorted(found)


def discover(args, work, buttons, round_):
    """More buttons: those of panels that come on their own (a level-up, the video's end),
    seen in the dumps of a shorter random run on the buttons known so far."""
    dumps = os.path.join(work, "discover")
    shutil.rmtree(dumps, ignore_errors=True)
    os.makedirs(dumps)
    script = os.path.join(work, "discover.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(make_script(random.Random(args.seed + 1 + round_), min(args.minutes, 10) * 60.0,
                            buttons, dumps, 5.0))
    data = os.path.join(work, "discover-data")
    new_data(args, data)
    run(args, data, script, os.path.join(work, "discover.log"))
    found = set(buttons)
    for name in os.listdir(dumps):
        found |= buttons_in(os.path.join(dumps, name))
    return sorted(found)


def make_script(rng, seconds, buttons, dump_dir, dump_every=DUMP_EVERY):
    lines = []
    t = 1.5
    next_dump = dump_every
    while t < seconds:
        r = rng.random()
        if r < 0.30:
            # Steps rather than walks, so that the player mostly stays aboard.
            step = rng.uniform(0.1, 0.6)
            lines.append("{0:.2f} move {1:.2f} {2:.2f}".format(
                t, rng.uniform(-1, 1), rng.uniform(-1, 1)))
            lines.append("{0:.2f} move 0 0".format(t + step))
            t += step
        elif r < 0.50:
            lines.append("{0:.2f} look {1:.1f} {2:.1f}".format(
                t, rng.uniform(-200, 200), rng.uniform(-60, 60)))
        elif r < 0.62:
            lines.append("{0:.2f} attack tap".format(t))
        elif r < 0.68:
            hold = rng.uniform(0.2, 2.0)
            lines.append("{0:.2f} attack down".format(t))
            lines.append("{0:.2f} attack up".format(t + hold))
            t += hold
        elif r < 0.76:
            lines.append("{0:.2f} tap @{1}".format(t, HOOK_SLOT))
            lines.append("{0:.2f} key aim-floating".format(t + 0.6))
            lines.append("{0:.2f} hold @{1} 1.0".format(t + 0.7, HOOK_ICON))
            t += 5.0  # the throw and the pull
        elif r < 0.80:
            lines.append("{0:.2f} tap @{1}".format(t, HAMMER_SLOT))
            lines.append("{0:.2f} key aim-build-spot".format(t + 0.6))
            lines.append("{0:.2f} hold @{1} 0.3".format(t + 0.7, HAMMER_ICON))
            t += 1.0
        elif r < 0.92 and buttons:
            lines.append("{0:.2f} tap @{1}".format(t, rng.choice(buttons)))
        else:
            lines.append("{0:.2f} tap {1:.0f} {2:.0f}".format(
                t, rng.uniform(0, 1280), rng.uniform(0, 720)))
        t += rng.uniform(0.1, 1.5)
        while next_dump <= t and next_dump < seconds:
            lines.append("{0:.2f} dump {1}".format(
                next_dump, os.path.join(dump_dir, "m{0:04d}.json".format(int(next_dump)))))
            next_dump += dump_every
    lines.sort(key=lambda line: float(line.split()[0]))
    lines.append("{0:.2f} dump {1}".format(seconds, os.path.join(dump_dir, "end.json")))
    lines.append("{0:.2f} quit".format(seconds + FIXED_DT))
    return "\n".join(lines) + "\n"


def main():
    args = parse_args()
    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    dumps = os.path.join(work, "dumps")
    os.makedirs(dumps)
    seconds = args.minutes * 60.0
    buttons = probe(args, work)
    # Each round can reach panels that the last one opened; a round that finds nothing new
    # may still have missed what a popup showed only briefly, so two such rounds end it.
    unchanged = 0
    for round_ in range(8):
        more = discover(args, work, buttons, round_)
        unchanged = unchanged + 1 if more == buttons else 0
        buttons = more
        if unchanged == 2:
            break
    rng = random.Random(args.seed)
    script = os.path.join(work, "soak.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(make_script(rng, seconds, buttons, dumps))
    print("soak: {0:.0f} game minutes, seed {1}, {2} buttons to tap".format(
        args.minutes, args.seed, len(buttons)), flush=True)
    log_path = os.path.join(work, "soak.log")
    data = os.path.join(work, "data")
    new_data(args, data)
    code, wall = run(args, data, script, log_path)
    failures = []
    with open(log_path, encoding="utf-8", errors="replace") as f:
        log = f.read()
    if code != 0:
        failures.append("the run ended with status {0}".format(code))
    errors = [line for line in log.splitlines() if ERROR_LINE.match(line)]
    if errors:
        failures.append("{0} error lines, the first: {1}".format(len(errors), errors[:3]))
    states = []
    for name in sorted(os.listdir(dumps)):
        with open(os.path.join(dumps, name), encoding="utf-8") as f:
            states.append(json.load(f))
    for st in states:
        st["clock"] = st["frames"] * FIXED_DT
    states.sort(key=lambda st: st["clock"])
    if not states or states[-1]["clock"] < seconds - 1:
        failures.append("the run did not reach its end (last dump at {0})".format(
            states[-1]["clock"] if states else None))
    rss = [(st["clock"], st.get("process", {}).get("residentBytes")) for st in states]
    warm = [b for t, b in rss if t >= min(WARM_UP, seconds / 2) and b]
    growth = None
    if warm:
        growth = (rss[-1][1] - warm[0]) / warm[0]
        if growth >= MEMORY_GROWTH:
            failures.append("resident memory grew {0:.1%} after the warm-up: {1}".format(
                growth, [(round(t), b // 1048576) for t, b in rss]))
    # For the reader: the first island's content comes once, when it arrives.
    island = next((st for st in states if st.get("world", {}).get("IslandNum", 0) > 0
                   and st.get("process")), None)
    after_island = (rss[-1][1] - island["process"]["residentBytes"]) / island["process"][
        "residentBytes"] if island and rss[-1][1] else None
    pools = states[-1].get("pools", {}) if states else {}
    # The pool's copies at each quarter of the run: a pool that leaks makes more in every
    # one; one that only met a new need (a panel opened for the first time) grows once.
    marks = [next((st for st in states if st["clock"] >= seconds * q / 4), None)
             for q in (1, 2, 3)] + [states[-1] if states else None]
    for name, end in sorted(pools.items()):
        if any(m is None for m in marks):
            break
        made = [m.get("pools", {}).get(name, {"made": 0})["made"] for m in marks]
        if all(b > a for a, b in zip(made, made[1:])) and made[-1] - made[1] > POOL_MARGIN:
            failures.append("pool {0} keeps making copies: {1} at each quarter".format(
                name, made))
    print("soak: pools at the end, copies made/parked (the others made none): " + ", ".join(
        "{0} {1}/{2}".format(n, p["made"], p["free"]) for n, p in sorted(pools.items())
        if p["made"] > 0))
    world = states[-1].get("world", {}) if states else {}
    for f in failures:
        print("FAILED:", f)
    paused = states[-1]["clock"] - states[-1]["time"] if states else 0
    print("soak: {0:.0f} minutes at a fixed step ({10:.0f} of them paused) in {1:.0f} s, seed "
          "{2}: {3} error lines, resident {4} MB at the end, growth after the warm-up {5} ({11} "
          "after the first island came), {6} pools, largest {7} copies, {8} islands met: {9}"
          .format(
              states[-1]["clock"] / 60 if states else 0, wall, args.seed, len(errors),
              (rss[-1][1] or 0) // 1048576 if rss else 0,
              "{0:+.1%}".format(growth) if growth is not None else "n/a", len(pools),
              max((p["made"] for p in pools.values()), default=0), world.get("IslandNum", "?"),
              "FAIL" if failures else "PASS", paused / 60,
              "{0:+.1%}".format(after_island) if after_island is not None else "n/a"))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
