/*
 * Checks the item, tool, recipe and building tables against each other, against the settings and
 * against what the game's code offers: behaviour classes, layers, templates and the player's
 * animation states. Most tests walk one table, look up the matching rows by item id and report
 * each finding through Fail with its file and line, so one run lists many problems at once. A row
 * whose partner is missing is reported and then skipped where later checks would need that
 * partner. The last test works on the tables as a whole and asks whether each item has a source at
 * all.
 */
#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/LayerMask.h"
#include "game/GameRegistration.h"
#include "game/characters/PlayerTemplate.h"
#include "game/characters/PlayerToolStates.h"
#include "game/items/ItemGenerator.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "tests/content/ContentTest.h"
#include "tests/content/PendingContent.h"

namespace Game::Tidewend::Content {
namespace {

// Ids that the tests below require by number. Renumbering one of these items in the tables means
// changing it here as well.
constexpr int32_t kHammer = 30001;
constexpr int32_t kHook = 30002;
constexpr int32_t kFirstFloor = 40001;
constexpr int32_t kNet = 41004;
constexpr int32_t kAnchor = 41005;
constexpr int32_t kStorage = 41033;
constexpr int32_t kFacilityCraftType = 2;  // only these buildings can be aimed at and used

constexpr const char* kHoldBase = "Game.Tidewend.ItemBehaviorHold";
constexpr const char* kUseBase = "Game.Tidewend.ItemBehaviorUse";
constexpr const char* kBuildingClass = "Game.Tidewend.IBBuilding";
constexpr const char* kMeleeClass = "Game.Tidewend.IBMelee";
constexpr const char* kItemClass = "Game.Tidewend.IBItem";
constexpr const char* kFoodClass = "Game.Tidewend.IBItemFood";

class ItemContentTest : public ContentTest {
  protected:
    // Looks the class up and reports what is wrong; true when the row may be checked
    // further as a user of that class.
    bool CheckClass(const std::string& rWhere, const std::string& rClass, const char* rBase) {
        // A pending class passes, so rows may already name a behaviour that is still to be built.
        // Missing classes, abstract ones and those with the wrong base fail with the note of the
        // lookup.
        ClassLookup lookup = LookupClass(rClass, rBase);
        if (lookup.State == ClassState::Found || lookup.State == ClassState::Pending)
            return true;
        Fail(rWhere, lookup.Note);
        return false;
    }

    // The items at which at least one recipe is made. A recipe with 0 or less in
    // RequireBuildingItemId is made by hand and names no building.
    std::set<int32_t> CraftBuildings() {
        std::set<int32_t> out;
        for (const DataItemCraft& craft : data.CraftTable) {
            if (craft.RequireBuildingItemId > 0)
                out.insert(craft.RequireBuildingItemId);
        }
        return out;
    }
};

TEST_F(ItemContentTest, EveryItemRowIsWhole) {
    // Counted ahead of the main loop so that every row sharing an id is reported, the first one
    // included.
    std::map<int32_t, int> seen;
    for (const DataItem& item : data.ItemTable)
        ++seen[item.Id];
    std::set<int32_t> categories;
    for (const DataCraftType& type : data.CraftTypeTable)
        categories.insert(type.CraftType);

    for (const DataItem& item : data.ItemTable) {
        const std::string where = ItemRow(item.Id);
        if (item.Id <= 0)
            Fail(where, "item ids must be above 0 (0 or less means an empty slot)");
        if (seen[item.Id] > 1)
            Fail(where, tw::Format("item id {0} is used by {1} rows", item.Id, seen[item.Id]));
        if (!HasChinese(item.Name))
            Fail(where, "the name must be Chinese text");
        if (!HasChinese(item.Desc))
            Fail(where, "the description must be Chinese text");
        // The tooltip shows the description as written.
        if (item.Desc.find('{') != std::string::npos)
            Fail(where, "the description holds a placeholder, which the tooltip shows raw");
        if (item.Icon.empty())
            Fail(where, "no icon");
        if (item.DropPrefab.empty())
            Fail(where, "no drop template: a discarded or spilled item would not appear");
        if (item.StackMax < 1)
            Fail(where, "StackMax must be at least 1");
        if (item.Weight < 0.0f)
            Fail(where, "negative weight");
        // Category 0 means that the item is in no craft list. With any other number the category
        // must exist, and the check after this one asks for a recipe too, as a listed item without
        // one could not be made.
        if (item.CraftType != 0 && !categories.contains(item.CraftType))
            Fail(where, tw::Format("craft category {0} does not exist", item.CraftType));
        if (item.CraftType != 0 && !data.GetDataItemCraftFromItemId(item.Id))
            Fail(where, "listed in a craft category but has no recipe");
        if (item.DropProbability < 0)
            Fail(where, "negative drop weight");
        // DropType has an effect on two item types only, so setting it on food or a tool is
        // reported as a mistake in the row instead of being silently ignored.
        if (item.DropType != EDropType::None && item.Type != EItemType::Material &&
            item.Type != EItemType::Equip)
            Fail(where, "only materials and equipment are ever dropped; DropType does nothing");
    }
}

TEST_F(ItemContentTest, EveryItemHasTheBehaviourAndRowsOfItsType) {
    for (const DataItem& item : data.ItemTable) {
        const std::string where = ItemRow(item.Id);
        // Looked up for every type, as it is needed twice: a tool must have the row, and after the
        // switch other items must not.
        const bool hasTool = data.GetDataItemToolFromItemId(item.Id) != nullptr;
        switch (item.Type) {
            case EItemType::Material:
            case EItemType::Equip:
                if (!item.BehaviorClass.empty())
                    Fail(where, "materials and equipment are not held or used: no behaviour");
                if (item.Type == EItemType::Equip && !data.GetDataItemEquipFromItemId(item.Id))
                    Fail(where, "equipment without an equipment row");
                break;
            case EItemType::Item:
            case EItemType::Food:
                // Selecting a usable item runs its use behaviour; without one nothing happens.
                if (item.BehaviorClass.empty()) {
                    // The break leaves the switch, so a missing class gives this one finding and
                    // not a string of others that follow from it. The tool row check after the
                    // switch still runs.
                    Fail(where, "items and food need a use behaviour");
                    break;
                }
                CheckClass(where, item.BehaviorClass, kUseBase);
                if (item.Type == EItemType::Food && item.BehaviorClass != kFoodClass)
                    Fail(where, tw::Format("food is eaten through {0}", kFoodClass));
                // The food checks go by the class and not by the item type, so an item of type
                // Item that is eaten through this class must meet them too. The description is
                // searched for the plain decimal digits: with BehaviorV1 20 and BehaviorV2 60 it
                // has to contain both "20" and "60".
                if (item.BehaviorClass == kFoodClass &&
                    (item.BehaviorV1 <= 0 || item.BehaviorV2 <= 0))
                    Fail(where,
                         "food needs its health (BehaviorV1) and keep time (BehaviorV2) above 0");
                // Descriptions are shown as written, so they carry the row's own numbers.
                if (item.BehaviorClass == kFoodClass &&
                    (item.Desc.find(std::to_string(item.BehaviorV1)) == std::string::npos ||
                     item.Desc.find(std::to_string(item.BehaviorV2)) == std::string::npos))
                    Fail(where, tw::Format("the description must tell its health {0} and its "
                                           "time {1}",
                                           item.BehaviorV1, item.BehaviorV2));
                // For this class only BehaviorV2 is an amount the player sees, so it is the one
                // number the description must carry.
                if (item.BehaviorClass == kItemClass &&
                    item.Desc.find(std::to_string(item.BehaviorV2)) == std::string::npos)
                    Fail(where,
                         tw::Format("the description must tell its amount {0}", item.BehaviorV2));
                if (item.BehaviorClass == kItemClass &&
                    (item.BehaviorV1 != 0 || item.BehaviorV2 <= 0))
                    Fail(where,
                         "a consumable raises health: BehaviorV1 0 and its amount in BehaviorV2");
                break;
            case EItemType::Tool:
                if (item.BehaviorClass.empty()) {
                    Fail(where, "a tool needs a hold behaviour");
                    break;
                }
                CheckClass(where, item.BehaviorClass, kHoldBase);
                // The building class is itself checked against the hold base further down, so the
                // base check above would let it through for a tool. It has to be ruled out by
                // name.
                if (item.BehaviorClass == kBuildingClass)
                    Fail(where, "tools are not building pieces");
                if (!hasTool)
                    Fail(where, "a held tool needs a tool row of the same id");
                break;
            case EItemType::Building:
                // The class is looked up only when the name is the right one; a wrong name is one
                // finding, not two.
                if (item.BehaviorClass != kBuildingClass)
                    Fail(where, tw::Format("building pieces are held through {0}", kBuildingClass));
                else
                    CheckClass(where, item.BehaviorClass, kHoldBase);
                if (!data.GetDataItemBuildingFromItemId(item.Id))
                    Fail(where, "a building piece needs a building row");
                break;
        }
        // The tool row named by IBBuildingDataToolId is exempt, because held building pieces share
        // it whatever the type of the item with that id.
        if (item.Type != EItemType::Tool && hasTool && item.Id != setting.IBBuildingDataToolId)
            Fail(content.Row("ToolTable", item.Id), "a tool row for an item that is not a tool");
    }
}

TEST_F(ItemContentTest, TheStarterToolsAreTheHammerAndTheHook) {
    // Each starter tool is tied to one behaviour class, so swapping the classes of the two rows
    // fails even though both would be valid hold behaviours.
    struct Starter {
        int32_t Id;
        const char* Class;
    };
    for (const Starter& starter :
         {Starter{kHammer, "Game.Tidewend.IBHammer"}, Starter{kHook, "Game.Tidewend.IBHook"}}) {
        const DataItem* item = data.GetDataItemFromItemId(starter.Id);
        if (!item) {
            Fail("Tables/ItemTable.csv", tw::Format("the starter tool {0} is missing", starter.Id));
            // The checks below read the item, so there is nothing more to test without it.
            continue;
        }
        // Tools fill the quick slots first: the tutorial points at slots 0 and 1.
        if (item->Type != EItemType::Tool)
            Fail(ItemRow(starter.Id),
                 "a starter tool must be of type Tool to land in a quick slot");
        if (item->BehaviorClass != starter.Class)
            Fail(ItemRow(starter.Id), tw::Format("must be held through {0}", starter.Class));
        if (!data.GetDataItemToolFromItemId(starter.Id))
            Fail(ItemRow(starter.Id), "needs its tool row");
    }
    if (setting.QuickDefaultSize < 2)
        Fail(SettingAt("QuickDefaultSize"), "the two starter tools need two quick slots");
    // The exemption for this id in the tool row check and the test of the hammer's control below
    // both rest on the setting naming the hammer.
    if (setting.IBBuildingDataToolId != kHammer)
        Fail(SettingAt("IBBuildingDataToolId"), "held building pieces use the hammer's tool row");
    if (const DataItemTool* hammer = data.GetDataItemToolFromItemId(kHammer)) {
        // The same row serves every held building piece, so its control is the hammer's.
        if (hammer->HoldItemUIPrefab != "UIControlHoldItemHammer")
            Fail(content.Row("ToolTable", kHammer),
                 "the hammer's control is UIControlHoldItemHammer");
    }
}

TEST_F(ItemContentTest, EveryToolRowCanBeHeldAndUsed) {
    std::map<int32_t, int> seen;
    for (const DataItemTool& tool : data.ToolTable)
        ++seen[tool.Id];
    for (DataItemTool& tool : data.ToolTable) {
        const std::string where = content.Row("ToolTable", tool.Id);
        const DataItem* item = data.GetDataItemFromItemId(tool.Id);
        if (seen[tool.Id] > 1)
            Fail(where, "the tool id is used by more than one row");
        if (!item) {
            Fail(where, "no item row of this id");
            // The name and behaviour checks below read the item row, so a tool without one is
            // skipped after this finding.
            continue;
        }
        if (tool.Name != item->Name)
            Fail(where, tw::Format("the name differs from the item's ({0})", item->Name));
        // The animation test also relies on this value: it allows the event of a use only within
        // the first half of the cool-down.
        if (tool.CD <= 0.0f)
            Fail(where, "the cool-down must be above 0");
        if (tool.HoldItemPrefab.empty() || tool.HoldItemUIPrefab.empty())
            Fail(where, "the hand object and the on-screen control need template names");
        if (tool.Anim_Use.empty() || tool.Anim_Switch.empty())
            Fail(where, "the use and switch animations need state names");
        // Collects the layer names while checking them, as the melee checks below ask whether
        // Monster and Island are among them. An unknown name is kept in the set too; it has its
        // own finding.
        std::set<std::string> layers;
        for (const std::string& layer : tool.GetHitLayers()) {
            layers.insert(layer);
            if (tw::LayerMask::NameToLayer(layer) < 0)
                Fail(where, tw::Format("\"{0}\" is not a layer name", layer));
        }
        // From here on the checks concern melee tools only, as they read the attack fields and
        // treat BehaviorV1 to BehaviorV3 as damage.
        if (item->BehaviorClass != kMeleeClass)
            continue;
        // A swing hurts only on the layers it names, with the damage of the item row.
        if (tool.AttackShapePrefab.empty() || tool.AttackDistance <= 0.0f ||
            tool.AttackLife <= 0.0f)
            Fail(where, "a melee tool needs an attack volume, its distance and its life");
        if (item->BehaviorV1 <= 0 && item->BehaviorV2 <= 0 && item->BehaviorV3 <= 0)
            Fail(ItemRow(item->Id), "a melee tool that hurts nothing (BehaviorV1 to V3 all 0)");
        // Damage and layer have to agree. A tool with BehaviorV1 10 and the other two at 0 needs
        // Monster but not Island; with BehaviorV2 5 added it needs both.
        if (item->BehaviorV1 > 0 && !layers.contains("Monster"))
            Fail(where, "hurts monsters but does not hit the layer Monster");
        if ((item->BehaviorV2 > 0 || item->BehaviorV3 > 0) && !layers.contains("Island"))
            Fail(where, "fells or mines but does not hit the layer Island");
    }
}

// When a state fires an "OnAnimEvent" of that text; below 0 when it fires none.
float EventTime(const tw::AnimatorState& rState, const std::string& rText) {
    // The first matching event decides. Callers test for a value below 0, which stands for a
    // missing event, so an event at time 0 counts as present.
    for (const tw::AnimationEventData& e : rState.Events) {
        if (e.Function == "OnAnimEvent" && e.Text == rText)
            return e.Time;
    }
    return -1.0f;
}

TEST_F(ItemContentTest, EveryToolRowHasItsHandObjectAndThePlayersStatesWithTheirEvents) {
    RegisterGameTypes();
    const tw::AnimatorController* body = PlayerTemplate::BodyStates();
    // Turns a state name into a pointer into the controller's own list, or null when the player
    // has no such state. The pointer must not be used after that list changes.
    auto state = [body](const std::string& rName) -> const tw::AnimatorState* {
        const int index = body->FindState(rName);
        return index >= 0 ? &body->States[static_cast<size_t>(index)] : nullptr;
    };
    if (body->FindParameter("IdleType") < 0)
        Fail("PlayerBody", "the held tools set the integer \"IdleType\"");
    // This state is not named by any column of the tool table, so it is checked once here and not
    // for each tool row.
    const tw::AnimatorState* recv = state(PlayerToolStates::kHookRecv);
    if (recv == nullptr || EventTime(*recv, "HookRecv") < 0.0f)
        Fail("PlayerBody", "\"AnimHookRecv\" must carry the event \"HookRecv\"");
    for (DataItemTool& tool : data.ToolTable) {
        const std::string where = content.Row("ToolTable", tool.Id);
        if (!TemplateLibrary::Contains(tool.HoldItemPrefab))
            Fail(where, tw::Format("no hand object \"{0}\"", tool.HoldItemPrefab));
        const tw::AnimatorState* use = state(tool.Anim_Use);
        if (use == nullptr || state(tool.Anim_Switch) == nullptr) {
            Fail(where, tw::Format("the player has no state \"{0}\" or \"{1}\"", tool.Anim_Use,
                                   tool.Anim_Switch));
            // The event check below reads the use state, which may be null here.
            continue;
        }
        const DataItem* item = data.GetDataItemFromItemId(tool.Id);
        if (item == nullptr)
            continue;
        // Stays null for tools whose class needs no event from the animation; those are done once
        // their states exist.
        const char* event = nullptr;
        if (item->BehaviorClass == kMeleeClass)
            event = "HitTarget";
        else if (item->BehaviorClass == "Game.Tidewend.IBHook" ||
                 item->BehaviorClass == "Game.Tidewend.IBPole")
            event = "HookDrop";
        if (event == nullptr)
            continue;
        // A use restarts its state: an event later than half the cool-down would be lost to
        // a quick second use, sooner still with attack speed.
        const float at = EventTime(*use, event);
        // With a cool-down of 1.0 an event at 0.4 passes and one at 0.6 fails; exactly 0.5 still
        // passes. A missing event comes back as -1 and is caught by the first half of the test.
        if (at < 0.0f || at > tool.CD * 0.5f)
            Fail(where, tw::Format("\"{0}\" needs \"{1}\" within half the cool-down", tool.Anim_Use,
                                   event));
    }
}

TEST_F(ItemContentTest, ShipPiecesAndBuildingsHaveRowsRecipesAndCategories) {
    // The category the hammer builds from is a setting, while the facility category is fixed in
    // this test. The two must differ, or the usable buildings would land in the hammer's list.
    const int32_t buildingType = setting.BuildingCraftType;
    if (!data.GetDataCraftTypeFromCraftType(buildingType))
        Fail("Tables/CraftTypeTable.csv", tw::Format("no building category ({0})", buildingType));
    if (!data.GetDataCraftTypeFromCraftType(kFacilityCraftType) ||
        kFacilityCraftType == buildingType)
        Fail("Tables/CraftTypeTable.csv", "a hand-craft category 2 must hold the usable buildings");

    const std::set<int32_t> craftBuildings = CraftBuildings();
    bool buildingInHandCategory = false;
    for (DataItem& item : data.ItemTable) {
        const std::string where = ItemRow(item.Id);
        DataItemCraft* craft = data.GetDataItemCraftFromItemId(item.Id);
        // False also when there is no recipe at all, so the uses below that mean "made at a
        // building" have to test craft as well.
        const bool byHand = craft && craft->RequireBuildingItemId <= 0;
        if (item.Type == EItemType::Building) {
            if (!craft)
                Fail(where, "every building piece needs a recipe");
            if (item.CraftType != buildingType && item.CraftType != kFacilityCraftType)
                Fail(where, "a building piece belongs to the building or the facility category");
            // A facility earns its place either by storing, which is the storage piece alone, or
            // by being named as the building of some recipe.
            if (item.CraftType == kFacilityCraftType && item.Id != kStorage &&
                !craftBuildings.contains(item.Id))
                Fail(where, "a facility that neither stores nor crafts does nothing when used");
            // One such piece anywhere in the table is enough, so the flag is collected here and
            // tested only after the loop.
            if (item.CraftType != buildingType && byHand)
                buildingInHandCategory = true;
        }
        // Applies to items of every type, so a material or tool placed in the hammer's list by
        // mistake is found as well.
        if (item.CraftType == buildingType) {
            // The hammer places what the building list offers and pays its recipe.
            if (item.Type != EItemType::Building)
                Fail(where, "only building pieces belong to the building category");
            if (craft && !byHand)
                Fail(CraftRow(item.Id), "the hammer pays a piece's recipe by hand");
        }
    }
    // Walks from the recipes to the buildings, which also finds ids that have no item row and so
    // never came up in the loop above.
    for (int32_t id : craftBuildings) {
        const DataItem* item = data.GetDataItemFromItemId(id);
        // A missing item is caught by the first test, which is what allows the else branch to read
        // the category.
        if (!item || item->Type != EItemType::Building || !data.GetDataItemBuildingFromItemId(id))
            Fail(ItemRow(id), "a crafting building must be a building piece with a building row");
        else if (item->CraftType != kFacilityCraftType)
            Fail(ItemRow(id), "a crafting building can only be aimed at in category 2");
    }
    if (!buildingInHandCategory)
        Fail("Tables/ItemTable.csv",
             "no building piece can be hand-crafted in a hand-craft "
             "category (the tutorial's forced step needs one)");

    // Pieces that are required by id, each with the category it must stand in. All of them also
    // need a recipe that is made by hand, since a recipe bound to a building would put that
    // building in front of them.
    struct Special {
        int32_t Id;
        int32_t CraftType;
    };
    for (const Special& named :
         {Special{kFirstFloor, buildingType}, Special{kNet, buildingType},
          Special{kAnchor, buildingType}, Special{kStorage, kFacilityCraftType}}) {
        const DataItem* item = data.GetDataItemFromItemId(named.Id);
        if (!item || item->Type != EItemType::Building) {
            Fail(ItemRow(named.Id), tw::Format("{0} must be a building piece", named.Id));
            continue;
        }
        if (item->CraftType != named.CraftType)
            Fail(ItemRow(named.Id), tw::Format("belongs to craft category {0}", named.CraftType));
        const DataItemCraft* craft = data.GetDataItemCraftFromItemId(named.Id);
        if (!craft || craft->RequireBuildingItemId > 0)
            Fail(CraftRow(named.Id), "needs a hand recipe");
    }
    const auto& autoUnlock = setting.AutoUnlockCraftItems;
    // A hand recipe alone does not make the first floor available; it also has to be unlocked from
    // the start through this list.
    if (std::find(autoUnlock.begin(), autoUnlock.end(), kFirstFloor) == autoUnlock.end())
        Fail(SettingAt("AutoUnlockCraftItems"), "the first floor must unlock by itself");
    if (setting.BuildingAnchorItemId != kAnchor)
        Fail(SettingAt("BuildingAnchorItemId"), "the anchor is 41005");
    if (setting.PlayerDefaultProperties->Shoujiwang <= 0)
        Fail(SettingAt("PlayerDefaultProperties.Shoujiwang"), "the player may build no net");

    std::map<int32_t, int> seen;
    for (const DataItemBuilding& building : data.BuildingTable)
        ++seen[building.Id];
    // The loop over the items asked for a building row for each piece. This one goes the other way
    // and finds building rows whose item is missing or of another type.
    for (const DataItemBuilding& building : data.BuildingTable) {
        const std::string where = content.Row("BuildingTable", building.Id);
        const DataItem* item = data.GetDataItemFromItemId(building.Id);
        if (seen[building.Id] > 1)
            Fail(where, "the building id is used by more than one row");
        if (!item || item->Type != EItemType::Building)
            Fail(where, "no building piece of this id in the item table");
        else if (building.Name != item->Name)
            Fail(where, tw::Format("the name differs from the item's ({0})", item->Name));
        if (building.SpawnPrefab.empty())
            Fail(where, "no template to place");
    }
}

TEST_F(ItemContentTest, EveryRecipeIsSoundAndCanBeUnlocked) {
    std::map<int32_t, int> seen;
    for (const DataItemCraft& craft : data.CraftTable)
        ++seen[craft.Id];
    // Gathers the ids from the two sources of unlocks, the list in the settings and the recipe
    // perks, before the recipes are checked against it.
    std::set<int32_t> unlockable;
    std::map<int32_t, int> autoSeen;
    for (size_t i = 0; i < setting.AutoUnlockCraftItems.size(); ++i) {
        const int32_t id = setting.AutoUnlockCraftItems[i];
        const std::string where = SettingAt(tw::Format("AutoUnlockCraftItems[{0}]", i));
        if (!data.GetDataItemCraftFromItemId(id))
            Fail(where, tw::Format("{0} has no recipe", id));
        // Counts while it walks, so the first mention passes and the second and later ones are
        // reported at their own place in the list.
        if (++autoSeen[id] > 1)
            Fail(where, tw::Format("{0} is listed twice", id));
        unlockable.insert(id);
    }
    for (const DataPlayerPerk& perk : data.PlayerPerkTable) {
        if (perk.BehaviorClass != "Game.Tidewend.PlayerPerk_UnlockCraft")
            continue;
        // For perks of this class each of the eleven parameters may hold a recipe id; 0 or less
        // marks an unused one. For other classes the numbers mean something else, which is why
        // those are skipped above.
        for (int32_t id : {perk.P0, perk.P1, perk.P2, perk.P3, perk.P4, perk.P5, perk.P6, perk.P7,
                           perk.P8, perk.P9, perk.P10})
            if (id > 0)
                unlockable.insert(id);
    }

    for (DataItemCraft& craft : data.CraftTable) {
        const std::string where = CraftRow(craft.Id);
        const DataItem* item = data.GetDataItemFromItemId(craft.Id);
        if (seen[craft.Id] > 1)
            Fail(where, "the recipe id is used by more than one row");
        if (!item) {
            Fail(where, "no item of this id");
            // The name and category checks below read the item.
            continue;
        }
        if (craft.Name != item->Name)
            Fail(where, tw::Format("the name differs from the item's ({0})", item->Name));
        if (!unlockable.contains(craft.Id))
            Fail(where, "never unlocked: neither in AutoUnlockCraftItems nor in a recipe perk");
        // Only hand recipes need a category. One made at a building may belong to an item with
        // category 0.
        if (craft.RequireBuildingItemId <= 0 && item->CraftType == 0)
            Fail(where, "a hand recipe of an item in no craft category is never offered");
        const std::pair<int32_t, int32_t> parts[] = {{craft.Compose0ItemId, craft.Compose0ItemNum},
                                                     {craft.Compose1ItemId, craft.Compose1ItemNum},
                                                     {craft.Compose2ItemId, craft.Compose2ItemNum},
                                                     {craft.Compose3ItemId, craft.Compose3ItemNum}};
        int count = 0;
        for (const auto& [id, num] : parts) {
            if (id == 0 && num == 0)
                continue;  // an unused pair
            // A pair that is only half filled, such as an id with a count of 0, would be left out
            // without a word and make the recipe cheaper than its row says.
            if (id <= 0 || num <= 0) {
                Fail(where, tw::Format("ingredient {0} x{1} is dropped from the recipe", id, num));
                continue;
            }
            // Counts only pairs that are filled in properly. A recipe whose pairs are all half
            // filled therefore gets the finding about missing ingredients as well.
            ++count;
            const DataItem* part = data.GetDataItemFromItemId(id);
            if (!part) {
                Fail(where, tw::Format("ingredient {0} does not exist", id));
                continue;
            }
            // Such a recipe could never supply the first piece of its own item.
            if (id == craft.Id)
                Fail(where, "the item is its own ingredient");
            // A count above one stack can never be held in the slot the panels show.
            if (num > part->StackMax)
                Fail(where, tw::Format("{0} x{1} is more than one stack ({2})", Named(id), num,
                                       part->StackMax));
        }
        if (count == 0)
            Fail(where, "a recipe without ingredients");
    }
}

TEST_F(ItemContentTest, EveryRecipeAndItemCanBeReached) {
    // Starts with the two starter tools, which the player has without finding them.
    std::set<int32_t> sea = {kHammer, kHook};
    for (const FloatingPrefabData& floating : content.Prefabs().FloatingPrefabs) {
        // The maximum counts are read as upper bounds that are never reached: a maximum of 2 gives
        // at most 1, and a maximum of 1 gives nothing. The same holds for the single entries
        // below, so an entry needs a weight above 0 and a MaxCount of at least 2.
        if (floating.Probability <= 0 || floating.GeneratorItemMaxCount - 1 <= 0)
            continue;
        for (const ItemGenerator& entry : floating.GeneratorItems)
            if (entry.Probability > 0 && entry.MaxCount - 1 >= 1)
                sea.insert(entry.Id);
    }
    // What fishing brings up counts as coming from the sea, under the same rule for weight and
    // count.
    for (const ItemGenerator& entry : setting.PoleRecvItems->RecvItems)
        if (entry.Probability > 0 && entry.MaxCount - 1 >= 1)
            sea.insert(entry.Id);

    // Items whose sources are still to come. They make a recipe reachable later but do not count
    // for the first ship pieces, which are tested against Now alone.
    std::set<int32_t> pending;
    for (const PendingSource& source : PendingSources())
        pending.insert(source.Items.begin(), source.Items.end());
    for (const DataItem& item : data.ItemTable) {
        // Island monsters and treasure chests, which come with the islands.
        if (item.DropType != EDropType::None && item.DropProbability > 0 &&
            (item.Type == EItemType::Material || item.Type == EItemType::Equip))
            pending.insert(item.Id);
    }

    const Reach reach = ComputeReach(data, sea, pending);
    for (DataItemCraft& craft : data.CraftTable) {
        if (reach.WithPending.contains(craft.Id))
            continue;
        // Names the direct parts and the building that cannot be had. A part may itself be a
        // recipe that is out of reach, so a single item without a source can produce findings for
        // a whole chain of recipes; the one to mend is at the bottom of that chain.
        std::string missing;
        for (const Item& part : craft.Items())
            if (!reach.WithPending.contains(part.Id))
                missing += " " + Named(part.Id);
        if (craft.RequireBuildingItemId > 0 &&
            !reach.WithPending.contains(craft.RequireBuildingItemId))
            missing += " building " + Named(craft.RequireBuildingItemId);
        Fail(CraftRow(craft.Id), "cannot be reached; no source for" + missing);
    }
    for (const DataItem& item : data.ItemTable) {
        // Items with a recipe are left out here, since an unreachable one has already been
        // reported by the loop over the recipes.
        if (!reach.WithPending.contains(item.Id) && !data.GetDataItemCraftFromItemId(item.Id))
            Fail(ItemRow(item.Id), "nothing gives this item (sea, fishing, recipes, islands)");
    }
    // The first ship pieces are built from the sea alone.
    for (int32_t id : {kFirstFloor, kNet, kAnchor, kStorage, kHammer, kHook, 30003, 30004, 30005}) {
        // The set must hold these from the sea and from recipes built on it, so moving one of
        // their ingredients to an island source fails here even though the recipe stays reachable
        // in the end.
        if (!reach.Now.contains(id))
            Fail(CraftRow(id), tw::Format("{0} must be reachable without islands", Named(id)));
    }

    // Only a report for the reader of the test output and no failure: the recipes that are in
    // WithPending but not in Now. The list shrinks as pending sources become real ones.
    std::string waiting;
    int count = 0;
    for (const DataItemCraft& craft : data.CraftTable) {
        if (reach.WithPending.contains(craft.Id) && !reach.Now.contains(craft.Id)) {
            waiting += " " + std::to_string(craft.Id);
            ++count;
        }
    }
    std::cout << "[ pending  ] " << count << " of " << data.CraftTable.size()
              << " recipes wait for island objects, chests or monsters:" << waiting << "\n";
}

}  // namespace
}  // namespace Game::Tidewend::Content
