"""The checks of the play-through's dumps, by dump name: each takes the dumped state and
the states of the steps before it (by name) and returns what is wrong, as texts."""
import json

# Members whose value comes from the wall clock, left out of the determinism hash.
WALL_CLOCK = set()


def stable_text(state):
    """The dump as canonical JSON bytes, without its wall-clock members."""
    def strip(value):
        if isinstance(value, dict):
            return {k: strip(v) for k, v in value.items() if k not in WALL_CLOCK}
        if isinstance(value, list):
            return [strip(v) for v in value]
        return value
    return json.dumps(strip(state), sort_keys=True, ensure_ascii=False).encode("utf-8")


class Expect:
    def __init__(self):
        self.problems = []

    def that(self, condition, what):
        if not condition:
            self.problems.append(what)
        return condition

    def equal(self, actual, wanted, what):
        return self.that(actual == wanted, "{0}: {1!r}, not {2!r}".format(what, actual, wanted))


def widgets(state):
    return {w["path"]: w for w in state.get("ui", {}).get("widgets", [])}


def keys(state):
    return state.get("launcher", {}).get("keys", {})


def launcher_consent(state, seen):
    e = Expect()
    shown = widgets(state)
    e.that("GameVersion" in keys(state), "the version check stored the save version")
    e.that("Launcher/UIPrivacyTip/Box/Accept" in shown, "the consent prompt is up")
    e.that("GamePrivacyAccept" not in keys(state), "nothing accepted yet")
    e.that("player" not in state, "still on the launcher")
    return e.problems


def main_scene(state, seen):
    e = Expect()
    e.equal(keys(state).get("GamePrivacyAccept"), 1, "the consent is stored")
    e.equal(keys(state).get("GameVersion"), keys(seen["1-launcher"]).get("GameVersion"),
            "the save version")
    e.that(not any(p.startswith("Launcher") for p in widgets(state)), "the launcher is gone")
    e.that("player" in state and "ship" in state, "the game scene runs")
    e.that("UIMain" in widgets(state), "the main screen is up")
    player = state.get("player", {})
    e.that(player.get("InShip") is True, "the player stands on the ship")
    return e.problems


CHECKS = {
    "1-launcher": launcher_consent,
    "1-main-scene": main_scene,
}
