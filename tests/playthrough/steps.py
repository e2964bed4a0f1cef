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


def pack_counts(state):
    """Item id (as text) to its count over the quick and pocket slots."""
    counts = {}
    for name in ("quick", "pocket"):
        for slot in state.get("pack", {}).get(name, []):
            if slot["item"] > 0:
                key = str(slot["item"])
                counts[key] = counts.get(key, 0) + slot["count"]
    return counts


def guide(state):
    return state.get("guide", {})


HAMMER, HOOK, PLANK, PLASTIC, BOTTLE, FLOOR = 30001, 30002, 10001, 10002, 10029, 40001
# What the first recipes take (the craft table's rows of the bottle and the floor).
BOTTLE_NEEDS = {PLASTIC: 2}
FLOOR_NEEDS = {PLANK: 2, PLASTIC: 2}


def tutorial_hammer(state, seen):
    e = Expect()
    e.equal(guide(state).get("step"), 1, "the tutorial moved on to the hook")
    e.equal(state.get("pack", {}).get("held", {}).get("item"), HAMMER, "the hammer in hand")
    # The step tops the pack up with what the first piece needs.
    e.that(pack_counts(state).get(str(PLANK), 0) > 0, "planks for the first piece")
    e.that("UIMain/GuidePlane/UIGuide/GuideMask/targetArea" in widgets(state),
           "the guide shows its next target")
    return e.problems


def tutorial_hook(state, seen):
    e = Expect()
    before = pack_counts(seen["2-tutorial-hammer"])
    after = pack_counts(state)
    e.equal(guide(state).get("step"), 2, "the tutorial moved on to the tasks")
    e.equal(state.get("pack", {}).get("held", {}).get("item"), HOOK, "the hook in hand")
    e.that(sum(after.values()) > sum(before.values()),
           "the hook brought the floating object's loot aboard ({0} then {1})".format(
               before, after))
    e.that(state.get("player", {}).get("floatingRecv"), "the pick-up is counted")
    e.that("UIMain/Hud/Menu/BtnOpenTask" in widgets(state), "the task button shows")
    return e.problems


def tutorial_tasks(state, seen):
    e = Expect()
    e.that(guide(state).get("completed") is True, "the tutorial is complete")
    shown = widgets(state)
    e.that("UIMain/TaskPlane/UITask/Panel" in shown, "the task panel is open")
    listed = [t for t in state.get("progress", {}).get("tasks", []) if t.get("listed")]
    rows = [w for w in state.get("ui", {}).get("widgets", [])
            if w["path"].endswith("/UITaskItem")]
    e.that(listed and len(rows) == len(listed),
           "a row for each listed task ({0} rows, {1} tasks)".format(len(rows), len(listed)))
    return e.problems


def tutorial_done(state, seen):
    e = Expect()
    e.that(guide(state).get("completed") is True, "the tutorial stays complete")
    e.that(not any(p.startswith("UIMain/TaskPlane/UITask") for p in widgets(state)),
           "the task panel is closed")
    e.that(not any(p.startswith("UIMain/GuidePlane/UIGuide/GuideMask") for p in
                   widgets(state)), "the guide's mask is gone")
    e.that(state.get("player", {}).get("InShip") is True, "still aboard")
    return e.problems


def count(state, item):
    return pack_counts(state).get(str(item), 0)


def hooked(state, seen):
    e = Expect()
    before = seen["2-tutorial-done"]
    e.that(sum(pack_counts(state).values()) > sum(pack_counts(before).values()),
           "the hook brought more loot aboard")
    for item in (PLANK, PLASTIC):
        e.that(count(state, item) >= BOTTLE_NEEDS.get(item, 0) + FLOOR_NEEDS.get(item, 0),
               "enough of {0} for a bottle and a floor ({1})".format(item, count(state, item)))
    e.that(state["world"]["ShipPosition"]["z"] > before["world"]["ShipPosition"]["z"] + 30,
           "the ship drifted on")
    return e.problems


def craft_panel(state, seen):
    e = Expect()
    root = "UIMain/QuickCreateCraftPlane/UIQuickCreateCraft/Panel/"
    shown = state.get("ui", {}).get("widgets", [])
    names = [w.get("text") for w in shown if w["path"] == root + "CraftListAll/Content/UICraftListItem/Name"]
    e.that("空瓶" in names, "the bottle is listed ({0})".format(names))
    chosen = [w.get("text") for w in shown if w["path"] == root + "Craft/Name"]
    e.equal(chosen, ["空瓶"], "the bottle is chosen")
    needs = [w.get("text") for w in shown
             if w["path"] == root + "Craft/RequireItemList/Content/UIItemSlotRequire/Num"]
    e.equal(needs, ["{0}/{1}".format(count(state, PLASTIC), BOTTLE_NEEDS[PLASTIC])],
            "what it takes against what the pack has")
    return e.problems


def crafted(state, seen):
    e = Expect()
    before = seen["3-hooked"]
    e.equal(count(state, BOTTLE), count(before, BOTTLE) + 1, "one bottle crafted")
    e.equal(count(state, PLASTIC), count(before, PLASTIC) - BOTTLE_NEEDS[PLASTIC],
            "the plastic it took")
    e.that(not any(p.startswith("UIMain/QuickCreateCraftPlane/UIQuickCreateCraft") for p in
                   widgets(state)), "crafting closed the panel")
    return e.problems


def floor_aimed(state, seen):
    e = Expect()
    ghost = state.get("buildingEditor", {}).get("ghost", {})
    e.equal(ghost.get("template"), "Building_Floor", "the floor's ghost")
    e.that(ghost.get("snapped") is True and ghost.get("valid") is True,
           "snapped onto a free spot beside the deck: {0}".format(ghost))
    e.equal(state.get("pack", {}).get("held", {}).get("item"), HAMMER, "the hammer in hand")
    return e.problems


def floor_placed(state, seen):
    e = Expect()
    before = seen["3-floor-aimed"]
    cell = before["buildingEditor"]["ghost"]["cell"]
    e.equal(state["ship"]["pieces"], before["ship"]["pieces"] + 1, "one more piece")
    placed = [p for p in state["building"]["pieces"]
              if p["item"] == FLOOR and p["cell"] == [cell["x"], cell["y"], cell["z"]]]
    e.that(placed, "a floor where the ghost was ({0})".format(cell))
    for item, need in FLOOR_NEEDS.items():
        e.equal(count(state, item), count(before, item) - need, "the floor took {0}".format(item))
    return e.problems


HOOK_TASK = 101
HOOK_TASK_REWARD = {PLASTIC: 5}  # the task table's reward of the hooking task


def task_state(state, task):
    for t in state.get("progress", {}).get("tasks", []):
        if t["id"] == task:
            return t["state"]
    return None


def task_claimable(state, seen):
    e = Expect()
    e.equal(task_state(state, HOOK_TASK), "completed", "the hooking task is done")
    e.that(any(p.endswith("/UITaskItem/BtnRecvReward") for p in widgets(state)),
           "its claim button shows")
    return e.problems


def task_claimed(state, seen):
    e = Expect()
    before = seen["7-task-claimable"]
    e.equal(task_state(state, HOOK_TASK), "claimed", "the hooking task")
    for item, reward in HOOK_TASK_REWARD.items():
        e.equal(count(state, item), count(before, item) + reward, "the reward of {0}".format(item))
    return e.problems


def level_up(state, seen):
    e = Expect()
    before = seen["7-task-claimed"]["progress"]
    progress = state["progress"]
    e.equal(progress["level"], before["level"] + 1, "one level up")
    e.that(progress["perkPoints"] >= 1, "a perk point to spend")
    e.that(state["world"]["PauseNum"] >= 1, "the popup pauses the game")
    e.that("UIMain/UIPlayerLevelUp/Panel/BtnNormalPerk" in widgets(state),
           "the level-up popup is up")
    return e.problems


def perk_chosen(state, seen):
    e = Expect()
    e.equal(state["world"]["PauseNum"], 0, "the answered popup let the game go on")
    e.that(not any("UIPlayerLevelUp" in p for p in widgets(state)), "the popup is gone")
    root = "UIMain/PlayerPerkPlane/UIPlayerPerk/Panel/SelectPanel/"
    e.that(root + "BtnUnlock" in widgets(state), "the chosen perk can be unlocked")
    return e.problems


def perk_unlocked(state, seen):
    e = Expect()
    before = seen["7-perk-chosen"]
    progress = state["progress"]
    e.equal(len(progress["unlocked"]), len(before["progress"]["unlocked"]) + 1, "one perk unlocked")
    e.equal(progress["perkPoints"], before["progress"]["perkPoints"] - 1, "its point spent")
    # The first perk widens the pack.
    e.that(len(state["pack"]["pocket"]) > len(before["pack"]["pocket"]),
           "more pocket slots ({0} then {1})".format(len(before["pack"]["pocket"]),
                                                     len(state["pack"]["pocket"])))
    return e.problems


def settings_panel(state, seen):
    e = Expect()
    e.equal(state["settings"]["qualityName"], "Medium", "the quality of a new player")
    shown = widgets(state)
    for level in ("Low", "Medium", "High"):
        e.that("UIMain/UISetting/Panel/Btn" + level in shown, "the {0} button".format(level))
    return e.problems


def quality_high(state, seen):
    e = Expect()
    e.equal(state["settings"]["quality"], seen["8-settings"]["settings"]["quality"] + 1,
            "one level up")
    e.equal(state["settings"]["qualityName"], "High", "the chosen level")
    e.that(not any(p.startswith("UIMain/UISetting") for p in widgets(state)),
           "choosing closed the panel")
    return e.problems


def pack_panel(state, seen):
    e = Expect()
    root = "UIMain/PackPlane/UIPack/Panel/"
    shown = state.get("ui", {}).get("widgets", [])
    weight = [w.get("text", "") for w in shown if w["path"] == root + "Weight"]
    e.that(weight and weight[0].startswith("负重：{0:.1f}/".format(state["pack"]["weight"])),
           "the stat sheet's weight is the pack's ({0}, {1})".format(weight, state["pack"]["weight"]))
    names = [w.get("text") for w in shown
             if w["path"] == root + "PackList/Content/UIItemSlotSelectable/Name" and w.get("text")]
    held = sum(1 for slot in state["pack"]["pocket"] if slot["item"] > 0)
    e.equal(len(names), held, "a named slot for each pocket item")
    return e.problems


def first_stack(state):
    """The first pocket stack: (item, count)."""
    slot = next((s for s in state["pack"]["pocket"] if s["item"] > 0), {"item": 0, "count": 0})
    return slot["item"], slot["count"]


def half(stack):
    """What the split dialog offers at first: half the stack, rounded up."""
    return (stack + 1) // 2


def split_dialog(state, title):
    """The split dialog's count text, or None when it is not up with that title."""
    texts = {w["path"]: w.get("text") for w in state.get("ui", {}).get("widgets", [])}
    if texts.get("UIMain/ItemSplit/Box/Title") != title:
        return None
    return texts.get("UIMain/ItemSplit/Box/NumBox/Num")


def split_panel(state, seen):
    e = Expect()
    item, stack = first_stack(state)
    e.that(stack >= 2, "a stack to split ({0})".format(stack))
    e.equal(split_dialog(state, "拆分"), "{0}/{1}".format(half(stack), stack),
            "the split dialog offers half the stack")
    return e.problems


def split(state, seen):
    e = Expect()
    before = seen["8-split-panel"]
    item, stack = first_stack(before)
    taken = half(stack)
    e.equal(first_stack(state), (item, stack - taken), "the first stack, halved")
    stacks = [s["count"] for s in state["pack"]["pocket"] if s["item"] == item]
    e.that(taken in stacks[1:], "the other half in a slot of its own ({0})".format(stacks))
    e.equal(count(state, item), count(before, item), "no item made or lost")
    e.that("UIMain/ItemSplit" not in widgets(state), "the dialog closed")
    return e.problems


def discard_panel(state, seen):
    e = Expect()
    item, stack = first_stack(state)
    e.equal(split_dialog(state, "你要丢弃多少个？"), "{0}/{1}".format(half(stack), stack),
            "a drop on the drop area asks how many to discard")
    e.equal(count(state, item), count(seen["8-split"], item), "nothing gone before the answer")
    e.equal(state["drops"], [], "nothing lying in the world yet")
    return e.problems


def discarded(state, seen):
    e = Expect()
    before = seen["8-discard-panel"]
    item, stack = first_stack(before)
    gone = half(stack)
    e.equal(count(state, item), count(before, item) - gone, "the pack's {0}".format(item))
    lying = [d["items"] for d in state["drops"]]
    e.equal(lying, [[{"item": item, "count": gone}]], "the discarded items lie in the world")
    return e.problems


def drop_aimed(state, seen):
    e = Expect()
    drops = state["drops"]
    if e.that(len(drops) == 1, "one item lying ({0})".format(drops)):
        feet = state["player"]["position"]["y"]
        e.that(abs(drops[0]["position"]["y"] - feet) < 0.6,
               "it fell onto the deck ({0} beside feet at {1})".format(drops[0]["position"], feet))
    e.that("UIMain/Hud/BtnRecv" in widgets(state), "the pick-up button shows")
    return e.problems


def picked_up(state, seen):
    e = Expect()
    item, _ = first_stack(seen["8-discard-panel"])
    e.equal(count(state, item), count(seen["8-discard-panel"], item), "all of {0} back".format(item))
    e.equal(state["drops"], [], "nothing left lying")
    return e.problems


def on_deck(state):
    """The player's place on the ship, in the ship's frame."""
    p, s = state["player"]["position"], state["ship"]["position"]
    return (p["x"] - s["x"], p["z"] - s["z"])


def before_walk(state, seen):
    e = Expect()
    e.that(state["player"]["InShip"] is True, "aboard")
    return e.problems


def walked(state, seen):
    e = Expect()
    (x0, z0), (x1, z1) = on_deck(seen["8-before-walk"]), on_deck(state)
    moved = ((x1 - x0) ** 2 + (z1 - z0) ** 2) ** 0.5
    e.that(moved > 1.0, "the stick walked the player across the deck ({0:.2f} m)".format(moved))
    e.that(state["player"]["InShip"] is True, "still aboard")
    return e.problems


def in_water(state, seen):
    e = Expect()
    player = state["player"]
    e.that(player["InWater"] is True and player["InShip"] is False, "in the sea")
    e.equal(player["health"], seen["8-walked"]["player"]["health"], "unhurt so far")
    e.that(state["shark"]["PlayerDropSeaTime"] > seen["8-walked"]["time"] - 1,
           "the shark knows when the player fell in ({0})".format(state["shark"]))
    return e.problems


def shark_bites(state, seen):
    e = Expect()
    shark = state["shark"]
    e.that(shark["Alive"] is True and shark["Mode"] == "player", "the shark hunts the player "
           "({0})".format(shark))
    e.that(state["player"]["health"] < seen["6-in-water"]["player"]["health"],
           "and bites ({0} health)".format(state["player"]["health"]))
    e.that(state["player"]["InWater"] is True, "still in the sea")
    return e.problems


def before_quit(state, seen):
    e = Expect()
    e.that(state["ship"]["pieces"] > 4, "the ship has the placed floor")
    return e.problems


def launcher_again(state, seen):
    e = Expect()
    shown = widgets(state)
    e.that("Launcher/EnterButton" in shown, "the launcher comes first")
    e.that(not any(p.startswith("Launcher/UIPrivacyTip") for p in shown), "no consent prompt")
    e.equal(keys(state).get("GamePrivacyAccept"), 1, "the consent is remembered")
    return e.problems


def restarted(state, seen):
    e = Expect()
    left = seen["9-before-quit"]
    e.equal(state["building"]["pieces"], left["building"]["pieces"], "the ship's pieces")
    e.equal(state["ship"]["pieces"], left["ship"]["pieces"], "the pieces standing")
    e.equal(state["building"]["queues"], left["building"]["queues"], "the crafting queues")
    e.equal(state["storage"], left["storage"], "the storage")
    for name in ("quick", "pocket", "equip"):
        e.equal(state["pack"][name], left["pack"][name], "the pack's {0} slots".format(name))
    for name in ("level", "exp", "perkPoints", "unlocked", "perks", "tasks"):
        e.equal(state["progress"].get(name), left["progress"].get(name), name)
    e.equal(state["guide"]["completed"], True, "the tutorial stays done")
    e.equal(state["settings"], left["settings"], "the settings")
    e.that(abs(state["world"]["DayTime"] - left["world"]["DayTime"]) < 0.05,
           "the day time ({0} then {1})".format(left["world"]["DayTime"],
                                                 state["world"]["DayTime"]))
    # It drifts on from there for the two seconds since the scene came back.
    drift = state["world"]["ShipPosition"]["z"] - left["world"]["ShipPosition"]["z"]
    e.that(0 <= drift < 3.0, "the ship drifts on from where it was left ({0} m)".format(drift))
    return e.problems


def aboard(state, seen):
    e = Expect()
    e.that(state["player"]["InShip"] is True, "aboard")
    e.equal(state["ship"]["pieces"], seen["9-restarted"]["ship"]["pieces"], "the pieces standing")
    e.equal(state["shark"]["Alive"], False, "no shark yet")
    return e.problems


def ship_z(state):
    return state["world"]["ShipPosition"]["z"]


def shark_for_ship(state, seen):
    e = Expect()
    shark = state["shark"]
    e.that(shark["Alive"] is True and shark["Mode"] == "building",
           "the shark comes for the ship ({0})".format(shark))
    e.that(state["player"]["InShip"] is True, "the player still aboard")
    e.equal(state["ship"]["pieces"], seen["6-aboard"]["ship"]["pieces"], "no piece lost yet")
    e.that(ship_z(state) > ship_z(seen["6-aboard"]) + 100, "the ship drifting on")
    return e.problems


def shark_bites_ship(state, seen):
    e = Expect()
    e.equal(state["shark"]["Mode"], "building", "the shark at a piece")
    return e.problems


def ship_held(state, seen):
    e = Expect()
    before = seen["6-shark-bites-ship"]
    e.equal(state["shark"]["Mode"], "building", "the shark still biting")
    moved = ship_z(state) - ship_z(before)
    e.that(abs(moved) < 0.3, "the ship held while it bites ({0:.2f} m in 2 s)".format(moved))
    return e.problems


def piece_bitten(state, seen):
    e = Expect()
    before = seen["6-ship-held"]
    e.equal(state["ship"]["pieces"], before["ship"]["pieces"] - 1, "one piece torn off")
    e.equal(len(state["building"]["pieces"]), len(before["building"]["pieces"]) - 1,
            "and gone from the ship's building")
    e.that(state["shark"]["Mode"] != "building", "the shark lets go ({0})".format(state["shark"]))
    return e.problems


def shark_gone(state, seen):
    e = Expect()
    e.equal(state["shark"]["Alive"], False, "the shark is gone")
    moved = ship_z(state) - ship_z(seen["6-ship-held"])
    e.that(moved > 5.0, "the ship drifts again ({0:.1f} m)".format(moved))
    e.that(state["player"]["health"] == seen["6-aboard"]["player"]["health"],
           "the player aboard was not bitten")
    return e.problems


def island_in_range(state, seen):
    e = Expect()
    island = state.get("island")
    if not e.that(island, "an island is in range"):
        return e.problems
    monsters = island["Monsters"]
    e.that(monsters and all(m["Health"] > 0 for m in monsters),
           "live monsters on it ({0})".format(len(monsters)))
    e.that(all(m["Position"]["z"] > ship_z(state) for m in monsters), "ahead of the ship")
    chests = island["Chests"]
    e.that(any(c["Guarded"] and c["Locked"] and not c["Opened"] for c in chests),
           "a locked chest under guard ({0})".format(chests))
    e.that(island["Resources"], "resources to gather")
    return e.problems


CHECKS = {
    "1-launcher": launcher_consent,
    "1-main-scene": main_scene,
    "2-tutorial-hammer": tutorial_hammer,
    "2-tutorial-hook": tutorial_hook,
    "2-tutorial-tasks": tutorial_tasks,
    "2-tutorial-done": tutorial_done,
    "3-hooked": hooked,
    "3-craft-panel": craft_panel,
    "3-crafted": crafted,
    "3-floor-aimed": floor_aimed,
    "3-floor-placed": floor_placed,
    "7-task-claimable": task_claimable,
    "7-task-claimed": task_claimed,
    "7-level-up": level_up,
    "7-perk-chosen": perk_chosen,
    "7-perk-unlocked": perk_unlocked,
    "8-settings": settings_panel,
    "8-quality-high": quality_high,
    "8-pack-panel": pack_panel,
    "8-split-panel": split_panel,
    "8-split": split,
    "8-discard-panel": discard_panel,
    "8-discarded": discarded,
    "8-drop-aimed": drop_aimed,
    "8-picked-up": picked_up,
    "8-before-walk": before_walk,
    "8-walked": walked,
    "6-in-water": in_water,
    "6-shark-bites": shark_bites,
    "9-before-quit": before_quit,
    "9-launcher-again": launcher_again,
    "9-restarted": restarted,
    "6-aboard": aboard,
    "6-shark-for-ship": shark_for_ship,
    "6-shark-bites-ship": shark_bites_ship,
    "6-ship-held": ship_held,
    "6-piece-bitten": piece_bitten,
    "6-shark-gone": shark_gone,
    "5-island-in-range": island_in_range,
}
