/*
 * Checks the tables behind the player's progress: levels, perks, tasks and shop offers. Each test
 * walks its table row by row and reports through Fail with the row's location, going on afterwards
 * so that one run shows many problems; a row is left early where later checks would need a value
 * that was not found. The perk and task tests also gather sets while walking and compare them at
 * the end, which finds skills, task types or tasks that no single row could show to be missing.
 * Tasks are checked against perks, items, recipes, monsters and the sources of floating and island
 * items.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/items/ItemGenerator.h"
#include "game/pool/PrefabMap.h"
#include "tests/content/ContentTest.h"
#include "tests/content/PendingContent.h"

namespace Game::Tidewend::Content {
namespace {

constexpr const char* kPerkBase = "Game.Tidewend.PlayerPerkBehavior";
constexpr const char* kPerkPrefix = "Game.Tidewend.PlayerPerk_";
constexpr int32_t kFirstSkill = 100001;
constexpr int32_t kLastSkill = 100005;
constexpr int32_t kShopLevel = 30;  // the shop button appears at this level
// A lower limit: more levels than this are accepted.
constexpr int32_t kLevelsAuthored = 40;

class ProgressContentTest : public ContentTest {
  protected:
    std::string PerkRow(int32_t nId) const { return content.Row("PlayerPerkTable", nId); }
    std::string TaskRow(int32_t nId) const { return content.Row("TaskTable", nId); }

    // Items with no equipment row pass, so callers can hand in any item id and only equipment is
    // held to the Fixed type.
    bool IsFixedEquipOrNotEquip(int32_t nId) {
        const DataItemEquip* equip = data.GetDataItemEquipFromItemId(nId);
        return !equip || equip->PropType == EPropType::Fixed;
    }
};

TEST_F(ProgressContentTest, LevelsRiseSmoothlyFromOne) {
    const std::vector<DataPlayerLevel>& levels = data.PlayerLevelTable;  // sorted by Level
    if (static_cast<int>(levels.size()) < kLevelsAuthored)
        Fail("Tables/PlayerLevelTable.csv",
             tw::Format("{0} levels; at least {1} are authored", levels.size(), kLevelsAuthored));
    // The checks on neighbours compare row i with the rows before it, so they depend on the table
    // being sorted by level.
    for (size_t i = 0; i < levels.size(); ++i) {
        const DataPlayerLevel& level = levels[i];
        const std::string where = content.Row("PlayerLevelTable", level.Level);
        // The index starts at 0 and levels at 1, so place i must hold level i + 1. With levels 1,
        // 2, 4, 5 the third row fails, and so does the fourth, because one gap shifts everything
        // after it. A duplicate level shifts the rows in the same way.
        if (level.Level != static_cast<int32_t>(i + 1))
            Fail(where, tw::Format("levels run from 1 without gaps; found {0} in place {1}",
                                   level.Level, i + 1));
        if (level.NextLevelExp <= 0)
            Fail(where, "NextLevelExp must be above 0");
        if (level.PerkNum < 0)
            Fail(where, "negative perk points");
        if (i == 0 && level.PerkNum <= 0)
            Fail(where, "leaving level 1 gives no perk point, yet the perk button opens at 2");
        if (i > 0) {
            // Requirements of 100, 150 and 220 give steps of 50 and 70, which is accepted. A next
            // value of 280 is a step of 60, below 70, and fails as flattening. Equal steps pass.
            // The comparison of steps starts at the third row, the first one with two rows before
            // it.
            const int32_t step = level.NextLevelExp - levels[i - 1].NextLevelExp;
            if (step <= 0)
                Fail(where, "each level must need more experience than the one before");
            else if (i > 1 && step < levels[i - 1].NextLevelExp - levels[i - 2].NextLevelExp)
                Fail(where, "the experience curve must not flatten");
        }
    }
    if (!levels.empty() && levels.back().Level < kShopLevel)
        Fail("Tables/PlayerLevelTable.csv", "the shop opens at level 30, which no row reaches");
}

TEST_F(ProgressContentTest, EveryPerkCanBeBoughtAndDoesSomething) {
    // The highest level is taken from the last row. With an empty level table it is 0, and then no
    // ReqLv can pass the range check below.
    const int32_t maxLevel = data.PlayerLevelTable.empty() ? 0 : data.PlayerLevelTable.back().Level;
    // Ids are counted before the main loop so that every row sharing an id is reported, the first
    // one included.
    std::map<int32_t, int> seen;
    for (const DataPlayerPerk& perk : data.PlayerPerkTable)
        ++seen[perk.Id];
    std::set<int32_t> skills;
    for (const DataPlayerPerk& perk : data.PlayerPerkTable) {
        const std::string where = PerkRow(perk.Id);
        if (seen[perk.Id] > 1)
            Fail(where, "the perk id is used by more than one row");
        if (!HasChinese(perk.Name) || !HasChinese(perk.Desc))
            Fail(where, "name and description must be Chinese text");
        if (perk.Desc.find('{') != std::string::npos)
            Fail(where, "the perk panel shows the description as written: no placeholders");
        if (perk.Icon.empty())
            Fail(where, "no icon");
        // Perks marked OnlyAD may cost 0, but the next check still refuses them a negative cost.
        if (!perk.OnlyAD && perk.ReqPerkNum <= 0)
            Fail(where, "a perk bought with points must cost at least 1");
        if (perk.ReqPerkNum < 0)
            Fail(where, "negative cost");
        if (perk.UseNum < 1)
            Fail(where, "UseNum must be at least 1, or the perk counts as complete from the start");
        if (perk.ReqLv < 1 || perk.ReqLv > maxLevel)
            Fail(where,
                 tw::Format("ReqLv {0} is outside the levels 1 to {1}", perk.ReqLv, maxLevel));
        // A ReqPerkId of 0 means the perk has no prerequisite.
        if (perk.ReqPerkId != 0) {
            if (!data.GetDataPlayerPerk(perk.ReqPerkId)) {
                Fail(where, tw::Format("the prerequisite {0} does not exist", perk.ReqPerkId));
            } else {
                const DataPlayerPerk* at = &perk;
                // Follows the chain of prerequisites upwards. Returning to the starting perk is a
                // circle, but a chain such as A to B to C to B never returns to A, so the number
                // of steps is limited by the table size as well. With 3 rows the limit trips at
                // the fifth lookup. A prerequisite missing further up makes the lookup null and
                // ends the walk; the perk that names it gets the report.
                for (size_t steps = 0; at && at->ReqPerkId != 0; ++steps) {
                    at = data.GetDataPlayerPerk(at->ReqPerkId);
                    if (at == &perk || steps > data.PlayerPerkTable.size()) {
                        Fail(where, "the prerequisites run in a circle");
                        break;
                    }
                }
            }
        }

        ClassLookup lookup = LookupClass(perk.BehaviorClass, kPerkBase);
        // A pending class is accepted here, and its parameters are still checked below because
        // those rules need just the class name. In other states the name cannot be relied on, so
        // the row ends here.
        if (lookup.State != ClassState::Found && lookup.State != ClassState::Pending) {
            Fail(where, lookup.Note);
            continue;
        }
        // What follows the prefix chooses the parameter rules:
        // "Game.Tidewend.PlayerPerk_UnlockCraft" gives "UnlockCraft". A name without the prefix
        // gives an empty kind, which falls to the last branch and needs a positive P0.
        const std::string kind = perk.BehaviorClass.starts_with(kPerkPrefix)
                                     ? perk.BehaviorClass.substr(std::string(kPerkPrefix).size())
                                     : std::string();
        const int32_t params[] = {perk.P0, perk.P1, perk.P2, perk.P3, perk.P4, perk.P5,
                                  perk.P6, perk.P7, perk.P8, perk.P9, perk.P10};
        if (kind == "UnlockCraft") {
            int unlocks = 0;
            // Values of 0 or below are unused slots. An id without a recipe still counts as an
            // unlock, so it is reported once as missing and not a second time as an empty list.
            for (int32_t id : params) {
                if (id > 0 && !data.GetDataItemCraftFromItemId(id))
                    Fail(where, tw::Format("unlocks recipe {0}, which does not exist", id));
                unlocks += id > 0 ? 1 : 0;
            }
            if (unlocks == 0)
                Fail(where, "unlocks no recipe");
        } else if (kind == "UnlockSkill") {
            if (perk.P0 < kFirstSkill || perk.P0 > kLastSkill)
                Fail(where, tw::Format("skill {0} is none of 100001 to 100005", perk.P0));
            // An id outside the range may enter the set without effect, since the closing loop
            // asks just for the ids from kFirstSkill to kLastSkill.
            skills.insert(perk.P0);
        } else if (kind != "Empty" && perk.P0 <= 0) {
            // Perks of the kind "Empty" are let off this rule, as they need no bonus.
            Fail(where, "the bonus P0 must be above 0");
        }
    }
    // Looks from the other side: each skill must be unlocked by some perk, which no check on a
    // single row can tell.
    for (int32_t skill = kFirstSkill; skill <= kLastSkill; ++skill) {
        if (!skills.contains(skill))
            Fail("Tables/PlayerPerkTable.csv", tw::Format("no perk unlocks the skill {0}", skill));
    }
}

TEST_F(ProgressContentTest, EveryTaskCanBeShownAndCompleted) {
    // Groups are collected before the main loop because a task may wait for a group whose rows
    // come later in the table.
    std::set<int32_t> groups;
    for (const DataTask& task : data.TaskTable)
        groups.insert(task.Group);
    // The item ids that the floating kinds can yield, merged over all kinds. A FloatingRecv task
    // must ask for one of them, or it could never be completed.
    std::set<int32_t> floating;
    for (const FloatingPrefabData& kind : content.Prefabs().FloatingPrefabs)
        for (const ItemGenerator& entry : kind.GeneratorItems)
            floating.insert(entry.Id);
    // The same for island objects, with the ids taken from the item lists of PendingSources.
    std::set<int32_t> island;
    for (const PendingSource& source : PendingSources())
        island.insert(source.Items.begin(), source.Items.end());

    auto item = [this](int32_t nId) { return data.GetDataItemFromItemId(nId); };
    // An item counts as consumable when its behaviour class is exactly this one; another class
    // name fails, even that of a derived class.
    auto consumable = [&](int32_t nId) {
        const DataItem* row = item(nId);
        return row && row->BehaviorClass == "Game.Tidewend.IBItem";
    };
    std::map<int32_t, int> seen;
    for (const DataTask& task : data.TaskTable)
        ++seen[task.Id];
    std::set<int32_t> types;
    for (const DataTask& task : data.TaskTable) {
        const std::string where = TaskRow(task.Id);
        const int32_t type = static_cast<int32_t>(task.Type);
        // The type is recorded before the row is checked, so a faulty row still counts as covering
        // its type in the closing loop.
        types.insert(type);
        if (seen[task.Id] > 1)
            Fail(where, "the task id is used by more than one row");
        if (!HasChinese(task.Desc))
            Fail(where, "the description must be Chinese text");
        if (task.Desc.find('{') != std::string::npos)
            Fail(where, "the description is shown as written: no placeholders");
        // That group counts as completed from the first start: its tasks never open.
        if (task.Group == setting.TaskDefaultUnlockGroup)
            Fail(where, tw::Format("group {0} is open from the start; its tasks are never listed",
                                   task.Group));
        // A task may wait for the default unlocked group although no task belongs to it; any other
        // required group must have at least one task.
        if (task.ReqGroupCompleted == task.Group)
            Fail(where, "the task waits for its own group");
        else if (task.ReqGroupCompleted != setting.TaskDefaultUnlockGroup &&
                 !groups.contains(task.ReqGroupCompleted))
            Fail(where,
                 tw::Format("no task belongs to the required group {0}", task.ReqGroupCompleted));
        // The equipment rule is reached only when the reward exists and its count is at least 1,
        // so a bad reward gives one message and not two.
        if (!item(task.ItemId) || task.Count < 1)
            Fail(where, tw::Format("the reward {0} x{1} is not an item", task.ItemId, task.Count));
        else if (!IsFixedEquipOrNotEquip(task.ItemId))
            Fail(where, "reward equipment must be PropType Fixed");

        const int32_t p[] = {task.P0, task.P1, task.P2, task.P3, task.P4,
                             task.P5, task.P6, task.P7, task.P8, task.P9};
        // Shared rule for the "do this with that item" types. A P0 of -1 skips the test of the
        // item, while P1 must be at least 1 in either case. The caller's condition is worked out
        // before this body runs, so it is evaluated for -1 too.
        auto needItem = [&](bool bOk, const char* rWhat) {
            if (task.P0 != -1 && !bOk)
                Fail(where, tw::Format("P0 {0} is not {1}", task.P0, rWhat));
            if (task.P1 < 1)
                Fail(where, "P1, the count, must be at least 1");
        };
        switch (task.Type) {
            case ETaskType::UnlockPerk:
                // This type does not go through needItem: -1 is not accepted as a perk id, and P1
                // is not looked at.
                if (!data.GetDataPlayerPerk(task.P0))
                    Fail(where, tw::Format("perk {0} does not exist", task.P0));
                break;
            case ETaskType::IslandObjectRecv:
                needItem(island.contains(task.P0), "an item of island objects");
                break;
            case ETaskType::IslandObjectRecvFood:
                needItem(island.contains(task.P0) && item(task.P0)->Type == EItemType::Food,
                         "a food of island objects");
                break;
            case ETaskType::ItemRecv:
                needItem(item(task.P0) != nullptr, "an item");
                break;
            case ETaskType::FloatingRecv:
                needItem(floating.contains(task.P0), "an item of floating objects");
                break;
            case ETaskType::Felling:
                // One id is accepted besides -1, so a task naming another item a tree may drop
                // fails here. Mining below works the same way with the rock's loot.
                needItem(task.P0 == kTreeFirstLoot, "the first loot of a tree");
                break;
            case ETaskType::Mining:
                needItem(task.P0 == kRockFirstLoot, "the first loot of a rock");
                break;
            case ETaskType::CraftItem:
                needItem(data.GetDataItemCraftFromItemId(task.P0) != nullptr, "a craftable item");
                break;
            case ETaskType::CraftEquip:
                // Both lookups must succeed: a recipe alone does not make the item equipment, and
                // equipment without a recipe cannot be crafted.
                needItem(data.GetDataItemCraftFromItemId(task.P0) &&
                             data.GetDataItemEquipFromItemId(task.P0),
                         "craftable equipment");
                break;
            case ETaskType::UseItem:
                needItem(consumable(task.P0), "a consumable (IBItem)");
                break;
            case ETaskType::EatFood:
                // The null test must come first, because the lookup gives null for an unknown id,
                // -1 included, before needItem gets to excuse it.
                needItem(item(task.P0) && item(task.P0)->Type == EItemType::Food, "a food");
                break;
            case ETaskType::KillMonster:
                needItem(data.GetDataMonsterFromId(task.P0) != nullptr, "a monster id");
                break;
            case ETaskType::CraftItemAnyOne:
            case ETaskType::CraftItemList: {
                // Both count uses of consumables, whatever their names say.
                int named = 0;
                // Each of the ten parameters may hold an item id, and values of 0 or below are
                // empty slots. Wrong items are counted as named too, so "names no item" appears
                // only when all slots are empty.
                for (int32_t id : p) {
                    if (id <= 0)
                        continue;
                    ++named;
                    if (!consumable(id))
                        Fail(where, tw::Format("{0} is not a consumable (IBItem); its uses are "
                                               "what the task counts",
                                               Named(id)));
                }
                if (named == 0)
                    Fail(where, "names no item");
                break;
            }
            case ETaskType::EquipMax:
                // The goal is a number of filled slots, so it cannot exceed the configured pairs:
                // with 11 pairs, 1 to 11 pass and 12 could never be reached.
                if (task.P0 < 1 || task.P0 > static_cast<int32_t>(setting.EquipPairs.size()))
                    Fail(where, tw::Format("P0 {0} is more equipment than the {1} slots", task.P0,
                                           setting.EquipPairs.size()));
                break;
            case ETaskType::OpenTreasureChest:
            case ETaskType::BuildingShip:
            case ETaskType::LandingGrassland:
            case ETaskType::LandingDarkForest:
            case ETaskType::LandingSwamp:
            case ETaskType::LandingSnowMountain:
            case ETaskType::LandingDesert:
                // These types share one rule because their count is in P0, not in P1 as for the
                // item tasks.
                if (task.P0 < 1)
                    Fail(where, "P0, the count, must be at least 1");
                break;
            default:
                Fail(where, tw::Format("task type {0} counts nothing", type));
        }
    }
    // Every number from 0 up to LandingDesert must be used by some task. A type numbered above
    // LandingDesert is not asked for here, so the limit has to move if one is added at the end.
    for (int32_t type = 0; type <= static_cast<int32_t>(ETaskType::LandingDesert); ++type) {
        if (!types.contains(type))
            Fail("Tables/TaskTable.csv", tw::Format("no task of type {0}", type));
    }
    if (!groups.contains(setting.TaskSequenceGroup))
        Fail("Tables/TaskTable.csv", "no task of the sequence group: the task line stays empty");

    // The group checks above look one step back. Two groups waiting for each other, say 5 for 6
    // and 6 for 5, pass them, so whether a task is ever listed is asked separately over the whole
    // table.
    const std::set<int32_t> listed =
        TasksEverListed(data.TaskTable, setting.TaskDefaultUnlockGroup, setting.TaskSequenceGroup);
    for (const DataTask& task : data.TaskTable) {
        if (!listed.contains(task.Id))
            Fail(TaskRow(task.Id), "the task list never shows this task");
    }
}

TEST_F(ProgressContentTest, EveryShopOfferFitsAStack) {
    if (data.ShopTable.empty())
        Fail("Tables/ShopTable.csv", "the shop offers nothing");
    for (size_t i = 0; i < data.ShopTable.size(); ++i) {
        const DataShop& offer = data.ShopTable[i];
        // Offers are located by their position in the table, not by an id as perks and tasks are.
        const std::string where = content.RowAt("ShopTable", i);
        const DataItem* item = data.GetDataItemFromItemId(offer.ItemId);
        if (!item) {
            Fail(where, tw::Format("item {0} does not exist", offer.ItemId));
            continue;
        }
        // With a StackMax of 20, amounts 1 to 20 pass and 21 fails. The limit is read from the
        // item row, which is why an unknown item skips the rest.
        if (offer.ItemNum < 1 || offer.ItemNum > item->StackMax)
            Fail(where, tw::Format("{0} x{1}: the amount must be 1 to one stack ({2})",
                                   Named(offer.ItemId), offer.ItemNum, item->StackMax));
        if (!IsFixedEquipOrNotEquip(offer.ItemId))
            Fail(where, "shop equipment must be PropType Fixed");
    }
}

}  // namespace
}  // namespace Game::Tidewend::Content
