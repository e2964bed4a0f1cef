#!/usr/bin/env python3
"""The launcher as a player meets it, headless: on a new data folder the consent pop-up
comes, "同意" and "进入游戏" end in the game scene; a second start on the same folder shows
no pop-up and keeps the keys."""
import json
import os
import shutil
import subprocess
import sys

GAME, SCRIPTS, WORK = sys.argv[1], sys.argv[2], sys.argv[3]
DATA = os.path.join(WORK, "launcher-data")


def run(name, script, frames):
    dump = os.path.join(WORK, name + ".json")
    if os.path.exists(dump):
        os.remove(dump)
    command = [GAME, "--headless", "--frames", str(frames), "--fixed-dt", "0.02", "--seed", "3",
               "--script", os.path.join(SCRIPTS, script), "--dump-state", dump,
               "--data-dir", DATA]
    print(" ".join(command))
    subprocess.run(command, check=True)
    with open(dump, encoding="utf-8") as f:
        return json.load(f)


def paths(state):
    return {w["path"] for w in state.get("ui", {}).get("widgets", [])}


failures = []


def expect(condition, what, state):
    if not condition:
        failures.append(what + ": " + json.dumps(state, ensure_ascii=False)[:2000])


shutil.rmtree(DATA, ignore_errors=True)
first = run("launcher-first", "consent-and-enter.txt", 400)
keys = first.get("launcher", {}).get("keys", {})
expect(keys.get("GamePrivacyAccept") == 1, "the accept is stored", first)
expect("GameVersion" in keys and "GameFirstRunDateTime" in keys, "version and first run stored",
       first)
expect("GameRunAppReview" not in keys, "no review on the first start", first)
expect(first.get("launcher", {}).get("provider") == "Game.Tidewend.BytedanceAd",
       "the launcher installs the bridge's provider", first)
expect("player" in first and "ship" in first, "the run ends in the game scene", first)
expect(not any(p.startswith("Launcher") for p in paths(first)), "the launcher is gone", first)

again = run("launcher-again", "wait-and-quit.txt", 200)
expect("Launcher/EnterButton" in paths(again), "the second start shows the launcher", again)
expect("Launcher/UIPrivacyTip" not in paths(again), "no pop-up on the second start", again)
expect(again.get("launcher", {}).get("keys") == keys, "the keys are kept", again)

for f in failures:
    print("FAILED:", f)
sys.exit(1 if failures else 0)
