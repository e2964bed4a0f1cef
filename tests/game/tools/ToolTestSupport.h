/*
 * Gives the tool tests a world in which tools can be held and used: item and tool rows, a prefab
 * pool, recorded sounds and helpers to equip a tool or float an object. AddRows writes the tables,
 * and SetUp then puts recorders in the sound settings and makes the pool the global PrefabMap
 * instance. A test usually calls Take to put a tool in the hand, gets its behaviour with
 * Behaviour, and runs frames. Whatever is recorded ends up in the log inherited from
 * SmallWidgetTest.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "framework/core/GameObjectExtension.h"
#include "game/data/DataItemTool.h"
#include "game/data/DataPlayerLevel.h"
#include "game/objects/FloatingPrefab.h"
#include "game/pool/PrefabMap.h"
#include "game/tools/ToolTemplates.h"
#include "tests/game/ui/SmallWidgetTestSupport.h"

namespace Game::Tidewend::Testing {

// Tools of the tool tests, each with its real behaviour and a row of the game's table kind.
constexpr int32_t kTestHook = 30102;
constexpr int32_t kTestPole = 30103;
constexpr int32_t kTestOar = 30104;
constexpr int32_t kTestSpear = 30105;
// An item row of type Tool with no matching row in the tool table.
constexpr int32_t kNoToolRow = 30106;
constexpr int32_t kNoHand = 30107;  // its attach bone names no child
constexpr int32_t kTestHammer = 30108;
constexpr int32_t kTestPiece = 40003;  // a building piece, held through the hammer's row
constexpr int32_t kCaught = 10001;     // what floating objects carry (wood, stacks of 10)

// The template's player in the world module's world, the template pool with the code-built
// hand objects, the game's sounds recorded in the log, and the test tools in the rows.
class ToolTest : public SmallWidgetTest {
  protected:
    void SetUp() override {
        SmallWidgetTest::SetUp();
        GameSetting& setting = world.Setting();
        // Each recorder writes its name to the log after a prefix, as in "sfx HookDrop", so these
        // names are what the tests compare with. The first entry spells out std::pair to fix the
        // type for the braced ones after it.
        for (auto [name, slot] : {std::pair{"MeleeUse", &setting.Sfx.MeleeUse},
                                  {"OarUse", &setting.Sfx.OarUse},
                                  {"HookDrop", &setting.Sfx.HookDrop},
                                  {"HookDropEnd", &setting.Sfx.HookDropEnd},
                                  {"HookHoldItem", &setting.Sfx.HookHoldItem},
                                  {"HookPut", &setting.Sfx.HookPut},
                                  {"PoleDrop", &setting.Sfx.PoleDrop},
                                  {"PoleDropEnd", &setting.Sfx.PoleDropEnd},
                                  {"PoleRecv", &setting.Sfx.PoleRecv}})
            *slot = std::make_shared<RecordingAudio>(name, &log);
        // Building pieces have no tool row of their own, so the setting names the row that holds
        // them.
        setting.IBBuildingDataToolId = kTestHammer;
        map = std::make_unique<PrefabMap>();
        map->Initialize();
        // The instance is just a reference; the map member keeps the ownership.
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        Player().RefreshPLData();
    }
    void TearDown() override {
        // The global reference is cleared first, and the map itself is freed last, so pooled
        // objects still have their pool while the base class tears the scene down.
        PrefabMap::GInstance = {};
        SmallWidgetTest::TearDown();
        map.reset();
    }
    void AddRows() override {
        SmallWidgetTest::AddRows();
        Tool(kTestHook, "Game.Tidewend.IBHook", ToolTemplates::kHook, "AnimHookDrop", "Hook_Switch",
             1.0f);
        Tool(kTestPole, "Game.Tidewend.IBPole", ToolTemplates::kPole, "AnimPoleDrop", "Pole_Switch",
             1.0f);
        Tool(kTestOar, "Game.Tidewend.IBOar", "Hold_Oar", "Oar_Use", "Oar_Switch", 1.2f);
        // The reference points into the tool table. Finish with it before adding the next tool, as
        // a growing table may move its rows.
        DataItemTool& spear = Tool(kTestSpear, "Game.Tidewend.IBMelee", "Hold_WoodSpear",
                                   "Spear_Use", "Spear_Switch", 0.9f);
        spear.HitLayers = "Monster,MonsterShark,Island";
        spear.AttackShapePrefab = "AttackShape_Melee";
        spear.AttackScale = 1.0f;
        spear.AttackDistance = 1.8f;
        spear.AttackLife = 0.2f;
        // The behaviour values belong to the item row, not to the tool row that Tool returns. The
        // lookup finds a row because Tool has just added it.
        DataItem& spearRow = *Row(kTestSpear);
        spearRow.BehaviorV1 = 120;
        spearRow.BehaviorV2 = 3;
        // Added directly rather than through Tool, which would also write a tool row.
        world.AddItemRow(kNoToolRow, EItemType::Tool, 1, 1.0f, "Game.Tidewend.IBMelee");
        Tool(kNoHand, "Game.Tidewend.IBMelee", "Hold_WoodSpear", "Spear_Use", "Spear_Switch", 1.0f)
            .AttachBone = "Body/LeftHand";
        Tool(kTestHammer, "Game.Tidewend.IBHammer", "Hold_Hammer", "Hammer_Use", "Hammer_Switch",
             0.4f)
            .HoldItemUIPrefab = "UIControlHoldItemHammer";
        world.AddItemRow(kTestPiece, EItemType::Building, 5, 1.0f, "Game.Tidewend.IBBuilding");
        // One piece costs 3 wood.
        DataItemCraft craft;
        craft.Id = kTestPiece;
        craft.Compose0ItemId = kWood;
        craft.Compose0ItemNum = 3;
        world.Data().CraftTable.push_back(craft);
        for (int32_t level : {1, 2}) {
            DataPlayerLevel row;
            row.Level = level;
            row.NextLevelExp = 1000;
            world.Data().PlayerLevelTable.push_back(row);
        }
    }

    // Gives the first row with this id, or null when there is none.
    DataItem* Row(int32_t nId) {
        for (DataItem& row : world.Data().ItemTable) {
            if (row.Id == nId)
                return &row;
        }
        return nullptr;
    }

    // Writes two rows under one id, the item row and the tool row, and returns the second so that
    // a caller can replace a shared default. The kNoHand tool changes its attach bone this way and
    // the hammer its hold-item UI.
    DataItemTool& Tool(int32_t nId, const char* rClass, const char* rHand, const char* rUse,
                       const char* rSwitch, float fCoolDown) {
        world.AddItemRow(nId, EItemType::Tool, 1, 1.0f, rClass);
        DataItemTool tool;
        tool.Id = nId;
        tool.HoldItemPrefab = rHand;
        tool.HoldItemUIPrefab = "UIControlHoldItem";
        tool.AttachBone = "Body/RightHand";
        tool.Anim_Use = rUse;
        tool.Anim_Switch = rSwitch;
        tool.CD = fCoolDown;
        world.Data().ToolTable.push_back(tool);
        return world.Data().ToolTable.back();
    }

    // The tool in the hand from quick slot 2.
    ItemSlot& Take(int32_t nItemId, int32_t nCount = 1) {
        // The list counts from 0, so this is the third quick slot. It holds its slots by pointer,
        // and the reference returned is to the slot itself.
        ItemSlot& slot = *Player().QuickSlotList[2];
        slot.Fill(nItemId, nCount);
        Player().DoSelectItem(&slot);
        return slot;
    }
    // Null when the slot has no behaviour, as an empty one does, so callers should assert before
    // using the result.
    template <class T>
    T* Behaviour(ItemSlot& rSlot) {
        return rSlot.Behavior ? rSlot.Behavior->Cast<T>() : nullptr;
    }

    tw::Animator* BodyAnimator() const { return player->GetAnimator(); }
    std::string StateName() const { return BodyAnimator()->GetCurrentStateInfo().name; }

    // A floating object of one kind carrying rCount of kCaught, from the pool, at rAt on the
    // layer "Floating".
    FloatingPrefab* Floating(const tw::Vector3& rAt, int32_t nCount = 2) {
        FloatingPrefab* floating = map->TAlloc<FloatingPrefab>("Floating_Planks");
        if (floating == nullptr)
            return nullptr;
        // Assigned rather than appended to, because the pool may hand out a used object whose old
        // items must not add to the new ones.
        floating->ItemList = {Item(kCaught, nCount)};
        floating->GetTransform()->SetPosition(rAt);
        Skerrow::GameObjectExtension::SetLayerFromName(floating->GetGameObject(), "Floating");
        // Comes last, so the object spawns with its items, position and layer already in place.
        floating->OnSpawn();
        return floating;
    }

    std::unique_ptr<PrefabMap> map;
};

}  // namespace Game::Tidewend::Testing
