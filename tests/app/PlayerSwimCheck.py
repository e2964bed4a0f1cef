#!/usr/bin/env python3
"""Runs the game headless with the deck-and-swim script twice and checks its state dumps:
stopped aboard after swimming back (on the ship, Gravity 0), and at the end (in the water,
at the swimming depth, Gravity back at its start value, the ship still where it started)."""
import json
import os
import shutil
import subprocess
import sys

GAME, SCRIPT, WORK = sys.argv[1:4]
ABOARD_FRAMES = 400  # 8 s: stopped on the deck after climbing it
# The swimmer follows moving waves, so it rests within a few centimetres of its depth.
DEPTH_TOLERANCE = 0.1


def run(name, frames):
    data = os.path.join(WORK, name + "-data")
    dump = os.path.join(WORK, name + ".json")
    # A new game each time: nothing saved by an earlier run.
    shutil.rmtree(data, ignore_errors=True)
    if os.path.exists(dump):
        os.remove(dump)
    command = [GAME, "--headless", "--frames", str(frames), "--fixed-dt", "0.02", "--seed", "7",
               "--scene", "Enter", "--script", SCRIPT, "--dump-state", dump, "--data-dir", data]
    print(" ".join(command))
    subprocess.run(command, check=True)
    with open(dump, encoding="utf-8") as f:
        return json.load(f)


failures = []


def expect(condition, what, state):
    if not condition:
        failures.append(what + ": " + json.dumps(state))


aboard = run("aboard", ABOARD_FRAMES)["player"]
expect(aboard["InShip"] and not aboard["InWater"], "aboard after swimming back", aboard)
expect(aboard["Gravity"] == 0, "the climb aboard zeroed Gravity", aboard)
expect(aboard["position"]["y"] > 0.4, "standing on the deck", aboard)

end = run("end", 1000)
player = end["player"]
expect(end["time"] >= 12.9, "the script ran to its quit", end)
expect(player["InWater"] and not player["InShip"] and player["InIsland"] is None,
       "in the water at the end", player)
expect(player["Gravity"] == player["StartGravity"] and player["Gravity"] > 0,
       "Gravity back at its start value", player)
depth = player["waterLevel"] - player["position"]["y"]
expect(abs(depth - player["swimDepth"]) <= DEPTH_TOLERANCE,
       "at the swimming depth ({0:.3f} m below the surface, not {1:.3f})".format(
           depth, player["swimDepth"]), player)
expect(player["position"]["z"] > 5.5, "off the deck's edge", player)
expect(player["health"] > 0, "alive", player)
# A fresh save: the tutorial holds the ship at its place, unanchored, with its four floors.
ship = end["ship"]
expect(ship["position"] == {"x": 0, "y": 0, "z": 0}, "the ship held still", ship)
expect(ship["ShipStop"] is False, "not anchored", ship)
expect(ship["pieces"] == 4, "the 2 x 2 deck", ship)
expect(abs(ship["buildingRoot"]["y"]) < 0.5, "the deck rides the calm sea", ship)

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
