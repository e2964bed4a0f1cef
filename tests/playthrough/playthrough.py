#!/usr/bin/env python3
"""Plays scripts through the game on one fresh data folder and checks the state the
scripts dump, step by step.

    playthrough.py --game TIDEWEND --work DIR [--seed N] [--repeat [--hash-scripts N]]
                   [--gamepad]
                   [--pictures DIR] SCRIPT [SCRIPT ...]

Each SCRIPT is one start of the game, in order, on the same data folder (so a later one
sees what an earlier one saved). The game runs with DIR/<run> as its working folder, so
the `dump NAME.json` lines of a script land there; each dump is checked by the check of
its name in steps.py, and a dump without a check, a check without a dump, an error line
in the game's log, or a script line the game skipped fails the run. With --repeat the
whole play-through runs twice and the dumps' hashes must be equal (those of the first N
scripts with --hash-scripts N). With --gamepad the
scripts are played on copies whose tool button and stick are the gamepad's right trigger
and left stick after the dump named by --gamepad-after (the tutorial's end). With
--pictures DIR
the game runs in a window (under xvfb-run when there is no display; exit code 77, a skip,
when neither is there) on copies of the scripts with a `screenshot` line beside each dump;
each picture must not be blank and must show the glyphs of the open panel's Chinese texts,
and is kept as DIR/playthrough-<step>.png.
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictures  # noqa: E402
import steps  # noqa: E402

FIXED_DT = "0.02"
# A run that has not quit by then is hung (drawing every frame on software GL is slow).
TIMEOUT_S = 240
WINDOW_TIMEOUT_S = 900
DUMP_LINE = re.compile(r"^\s*[0-9.]+\s+dump\s+(\S+)")
SKIP = 77
# Lines of the log that fail a run: the game's errors, and script lines it could not play.
BAD_LOG = re.compile(r"^\[error\]|^\[warning\] Script")


def script_outputs(path, pattern):
    names = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            match = pattern.match(line.split("#", 1)[0])
            if match:
                names.append(match.group(1))
    return names


def with_screenshots(script, folder):
    """A copy of the script with a picture taken at each dump."""
    lines = []
    with open(script, encoding="utf-8") as f:
        for line in f:
            lines.append(line.rstrip("\n"))
            match = re.match(r"^\s*([0-9.]+)\s+dump\s+(\S+)\.json", line.split("#", 1)[0])
            if match:
                lines.append("{0} screenshot {1}.png".format(match.group(1), match.group(2)))
    path = os.path.join(folder, os.path.basename(script))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return path


TOOL_BUTTON = re.compile(
    r"^\s*([0-9.]+)\s+(?:hold|tap)\s+@UIMain/HoldItemUI/\S+/Round/Icon(?:\s+([0-9.]+))?\s*$")
TRIGGER_TAP_S = 0.1  # a tap of the trigger: pressed for a few frames
STICK_DRAG = re.compile(
    r"^\s*([0-9.]+)\s+drag\s+@UIMain/LeftJoystickPlane/Joystick/Knob\s+(\S+)\s+(\S+)\s+([0-9.]+)")
KNOB_CENTRE = (170.0, 170.0)  # reference units, as the screen template places it
STICK_RADIUS = 80.0


def with_gamepad(script, folder, after):
    """A copy of the script that uses the gamepad where a player would, from the dump of
    the step `after` on (the tutorial before it points at the on-screen buttons): the held
    tool's button becomes the right trigger, the on-screen stick the left stick. The
    interface's buttons stay taps (it has no gamepad navigation)."""
    timed, order, pad = [], 0, after is None
    with open(script, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            order += 1
            tool, stick = TOOL_BUTTON.match(line), STICK_DRAG.match(line)
            if not pad:
                tool = stick = None
                pad = re.search(r"\sdump\s+" + re.escape(after) + r"\.json$", line) is not None
            if tool:
                at = float(tool.group(1))
                held = float(tool.group(2)) if tool.group(2) else TRIGGER_TAP_S
                timed += [(at, order, "pad rt 1"), (at + held, order, "pad rt 0")]
            elif stick:
                at, held = float(stick.group(1)), float(stick.group(4))
                x = (float(stick.group(2)) - KNOB_CENTRE[0]) / STICK_RADIUS
                y = (float(stick.group(3)) - KNOB_CENTRE[1]) / STICK_RADIUS
                clamp = lambda v: max(-1.0, min(1.0, v))  # noqa: E731
                timed += [(at, order, "pad leftx {0:g}".format(clamp(x))),
                          (at, order, "pad lefty {0:g}".format(clamp(y))),
                          (at + held, order, "pad leftx 0"), (at + held, order, "pad lefty 0")]
            else:
                at, rest = line.split(None, 1)
                timed.append((float(at), order, rest))
    timed.sort(key=lambda t: (t[0], t[1]))
    path = os.path.join(folder, "gamepad-" + os.path.basename(script))
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join("{0:.3f} {1}\n".format(at, rest) for at, _, rest in timed))
    return path


def window_prefix():
    """What starts the game with a display: nothing, xvfb-run, or None without either."""
    if os.environ.get("DISPLAY"):
        return []
    if shutil.which("xvfb-run"):
        return ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"]
    return None


def run_game(args, script, folder, data, log_name):
    os.makedirs(folder, exist_ok=True)
    if args.gamepad:
        script = with_gamepad(script, folder, args.gamepad_after)
    if args.pictures:
        script = with_screenshots(script, folder)
    command = [os.path.abspath(args.game), "--fixed-dt", FIXED_DT, "--seed", str(args.seed), "--script",
               os.path.abspath(script), "--dump-state", os.path.join(folder, "end.json"),
               "--data-dir", data]
    env = dict(os.environ)
    env.pop("TIDEWEND_DATA_DIR", None)
    env.pop("TIDEWEND_SEED", None)
    if not args.pictures:
        command.insert(1, "--headless")
    else:
        command = window_prefix() + command
    print(" ".join(command), flush=True)
    try:
        done = subprocess.run(command, cwd=folder, env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT,
                              timeout=WINDOW_TIMEOUT_S if args.pictures else TIMEOUT_S)
    except subprocess.TimeoutExpired as e:
        return None, (e.stdout or b"").decode("utf-8", "replace")
    log = done.stdout.decode("utf-8", "replace")
    with open(os.path.join(folder, log_name), "w", encoding="utf-8") as f:
        f.write(log)
    return done.returncode, log


def check_picture(args, folder, step, state):
    path = os.path.join(folder, step + ".png")
    if not os.path.exists(path):
        return ["not taken"]
    os.makedirs(args.pictures, exist_ok=True)
    shutil.copy(path, os.path.join(args.pictures, "playthrough-" + step + ".png"))
    return pictures.check(path, state)


def play(args, round_name):
    """One whole play-through: its failures and the hash of every dump."""
    failures = []
    base = os.path.join(args.work, round_name)
    shutil.rmtree(base, ignore_errors=True)
    data = os.path.join(base, "data")
    digest = hashlib.sha256()
    seen = {}
    for index, script in enumerate(args.scripts):
        name = "{0}-{1}".format(index + 1, os.path.splitext(os.path.basename(script))[0])
        folder = os.path.join(base, name)
        code, log = run_game(args, script, folder, data, "log.txt")
        if code is None:
            failures.append("{0}: no quit in time".format(name))
            continue
        if code != 0:
            failures.append("{0}: the game exited with {1}".format(name, code))
        for line in log.splitlines():
            if BAD_LOG.search(line):
                failures.append("{0}: log: {1}".format(name, line))
        hashed = args.hash_scripts is None or index < args.hash_scripts
        for dump in script_outputs(script, DUMP_LINE):
            step = os.path.splitext(dump)[0]
            path = os.path.join(folder, dump)
            if not os.path.exists(path):
                failures.append("{0}: the script wrote no {1}".format(name, dump))
                continue
            with open(path, "rb") as f:
                text = f.read()
            state = json.loads(text.decode("utf-8"))
            if hashed:
                digest.update(step.encode("utf-8") + b"\0" + steps.stable_text(state) + b"\0")
            check = steps.CHECKS.get(step)
            if check is None:
                failures.append("{0}: no check for the dump {1}".format(name, dump))
                continue
            problems = check(state, seen)
            seen[step] = state
            for p in problems:
                failures.append("{0}: {1}: {2}".format(name, step, p))
            print("  {0}: {1}".format(step, "ok" if not problems else "FAILED"), flush=True)
            if args.pictures:
                failures += ["{0}: {1}: picture: {2}".format(name, step, p)
                             for p in check_picture(args, folder, step, state)]
    return failures, digest.hexdigest(), seen


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--seed", type=int, default=23)
    parser.add_argument("--repeat", action="store_true")
    # Only the dumps of the first N scripts go into the hash (all without it).
    parser.add_argument("--hash-scripts", type=int)
    parser.add_argument("--pictures")
    parser.add_argument("--gamepad", action="store_true")
    parser.add_argument("--gamepad-after", default="2-tutorial-done")
    parser.add_argument("scripts", nargs="+")
    args = parser.parse_args()
    if args.pictures and window_prefix() is None:
        print("no display and no xvfb-run: the pictures are skipped")
        return SKIP

    failures, first, _ = play(args, "first")
    if args.repeat and not failures:
        again, second, _ = play(args, "second")
        failures += ["again: " + f for f in again]
        if not again and second != first:
            failures.append("the same scripts and seed gave other dumps ({0} then {1})".format(
                first, second))
        elif not again:
            print("dumps hash {0} both times".format(first))
    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
