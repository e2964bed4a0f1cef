/*
 * Checks how the world hands items to the player and puts them back on the ground. The fixture
 * builds a small prefab map with a drop and a barrel, sets two experience rewards and gives the
 * item rows a drop prefab. Pick-up tests run tables of cases and compare the inventory, experience
 * and a log of watched events; drop tests look for the item objects that appear in the scene. One
 * player serves all cases of a test, so each case first clears what the last one left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/core/IGenerateObjectContainer.h"
#include "game/building/BuildingShoujiwang.h"
#include "game/characters/PhysicsPick.h"
#include "game/items/ItemDynamicData.h"
#include "game/objects/CropsPrefab.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/IslandObjectPrefab.h"
#include "game/objects/ItemPrefab.h"
#include "game/player/ESkillID.h"
#include "game/pool/PrefabMap.h"
#include "game/world/MWorld.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using tw::GameObject;
using tw::Vector3;

// An island object handed to the pick-up as a pickable.
class PickableIslandObject : public IslandObjectPrefab, public virtual IPickableObject {
  public:
    // Answers false so that a pick-up ends in a queued destroy, which the test can see, and not in
    // a return to a pool.
    bool AllocFromPool() const override { return false; }
    void Recv() override {}
};
// A holder that is not a collecting net, for the case in which a catch must earn no bonus. It
// ignores what is added or removed.
class OtherContainer : public tw::Behaviour, public Skerrow::IGenerateObjectContainer {
  public:
    void Add(Skerrow::IGenerateObject*) override {}
    void Remove(Skerrow::IGenerateObject*) override {}
    void ClearAndFree() override {}
};

class MWorldPickTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        tw::Class<OtherContainer>("Game.Tidewend.Testing.OtherContainer").Base<tw::Behaviour>();
        // The two rewards differ, so the experience gained also tells which one was paid; crops
        // turn out to pay the island one.
        world.Setting().PE_RecvFloating = 3;
        world.Setting().PE_RecvIslandObject = 5;
        map = std::make_unique<PrefabMap>();
        GameObject* drop = GameObject::CreateTemplate("Drop");
        drop->AddComponent<ItemPrefab>();
        drop->AddComponent<tw::Rigidbody>();
        map->Prefabs.push_back(drop);
        GameObject* barrel = GameObject::CreateTemplate("Barrel");
        barrel->AddComponent<FloatingPrefab>();
        map->Prefabs.push_back(barrel);
        // Comes after both templates are in the list, so the map is set up with them; later calls
        // ask for them by the names "Drop" and "Barrel".
        map->Initialize();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        World();
        Player().RefreshPLData();
    }
    void TearDown() override {
        PrefabMap::GInstance = {};
        PlayerTest::TearDown();
        map.reset();
    }
    void AddRows() override {
        PlayerTest::AddRows();
        // Points each item at the one drop template the fixture registers, so whatever item is
        // dropped, the same prefab is used.
        for (DataItem& row : world.Data().ItemTable)
            row.DropPrefab = "Drop";
        DataPlayerLevel row;
        row.Level = 1;
        // Far above the 3 or 5 a pick-up pays, so no case reaches the next level and the
        // experience can be compared directly.
        row.NextLevelExp = 1000;
        world.Data().PlayerLevelTable.push_back(row);
        row.Level = 2;
        world.Data().PlayerLevelTable.push_back(row);
    }

    MWorld& World() { return *MWorld::Instance(); }
    // Empties only the two materials the tables use. The count is asked first, so nothing is
    // removed when the player holds none.
    void ClearMaterials() {
        MPlayer& player = Player();
        for (int32_t id : {kWood, kRope}) {
            if (const int32_t count = player.GetItemCount(id, false); count > 0)
                player.RemoveItem({Item(id, count)}, false);
        }
    }
    // Finds the dropped items standing in the scene; the template in the map is not among them, as
    // a test that drops nothing expects an empty list.
    static std::vector<ItemPrefab*> Drops() {
        return tw::SceneManager::FindObjectsOfType<ItemPrefab>();
    }

    std::unique_ptr<PrefabMap> map;
};

enum class Kind { Floating, IslandObject, Crop, Dropped };

IPickableObject* Make(Kind eKind) {
    GameObject* go = GameObject::Create("Pickable");
    PickablePrefab* pickable = nullptr;
    switch (eKind) {
        case Kind::Floating:
            pickable = go->AddComponent<FloatingPrefab>();
            break;
        case Kind::IslandObject:
            // Returns early because this type is not a PickablePrefab and has no pool flag to set;
            // its own override already refuses the pool.
            return go->AddComponent<PickableIslandObject>();
        case Kind::Crop:
            pickable = go->AddComponent<CropsPrefab>();
            break;
        case Kind::Dropped:
            pickable = go->AddComponent<ItemPrefab>();
            break;
    }
    // Made by hand and not taken from the map, so it has to be destroyed on pick-up; the test
    // reads that as a queued destroy.
    pickable->AllowFromPool = false;
    return pickable;
}

struct PickCase {
    const char* name;
    Kind kind;
    bool forced;
    bool overflow;
    int32_t exp;       // experience gained
    const char* stat;  // statistic raised, or none
    bool added;        // the items reached the inventory
    bool removed;      // the object left the world
};

// Crosses four classes with fitting or not and forced or not. A refused pick-up changes nothing
// but shows one tip. A forced one that does not fit still pays and removes the object, though no
// item reaches the inventory. Dropped items never pay experience or raise a statistic.
TEST_F(MWorldPickTest, APickUpByClassForcedAndOverflowing) {
    const PickCase cases[] = {
        {"floating fits", Kind::Floating, false, false, 3, "floating", true, true},
        {"floating fits forced", Kind::Floating, true, false, 3, "floating", true, true},
        {"floating overflows", Kind::Floating, false, true, 0, nullptr, false, false},
        {"floating overflows forced", Kind::Floating, true, true, 3, "floating", false, true},
        {"island object fits", Kind::IslandObject, false, false, 5, "island", true, true},
        {"island object fits forced", Kind::IslandObject, true, false, 5, "island", true, true},
        {"island object overflows", Kind::IslandObject, false, true, 0, nullptr, false, false},
        {"island object overflows forced", Kind::IslandObject, true, true, 5, "island", false,
         true},
        {"crop fits", Kind::Crop, false, false, 5, "island", true, true},
        {"crop fits forced", Kind::Crop, true, false, 5, "island", true, true},
        {"crop overflows", Kind::Crop, false, true, 0, nullptr, false, false},
        {"crop overflows forced", Kind::Crop, true, true, 5, "island", false, true},
        {"dropped fits", Kind::Dropped, false, false, 0, nullptr, true, true},
        {"dropped fits forced", Kind::Dropped, true, false, 0, nullptr, true, true},
        {"dropped overflows", Kind::Dropped, false, true, 0, nullptr, false, false},
        {"dropped overflows forced", Kind::Dropped, true, true, 0, nullptr, false, true},
    };
    Watch(world.Events().OnTips, "tip");
    Watch(world.Events().OnStatFloatingRecv, "floating");
    Watch(world.Events().OnStatIslandObjectRecv, "island");
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        MPlayer& player = Player();
        player.SetPlayerExp(0);
        ClearMaterials();
        // 45 wood and a rope need six places; the player has five.
        IPickableObject* object = Make(c.kind);
        // A place holds 10 wood, so 45 take five places and the rope needs a sixth. The fitting
        // list of 5 wood and a rope needs two.
        object->SetItemList({Item(kWood, c.overflow ? 45 : 5), Item(kRope, 1)});
        log.clear();

        World().PlayerPick(*object, c.forced);

        EXPECT_EQ(player.PlayerExp(), c.exp);
        const bool refused = c.overflow && !c.forced;
        EXPECT_EQ(std::count(log.begin(), log.end(), "tip 背包空间不足!!!"), refused ? 1 : 0);
        const auto stats = std::count_if(log.begin(), log.end(), [](const std::string& rLine) {
            return rLine.rfind("floating", 0) == 0 || rLine.rfind("island", 0) == 0;
        });
        // The statistic is raised once per item in the list, so wood and rope give two lines.
        EXPECT_EQ(stats, c.stat ? 2 : 0);
        if (c.stat != nullptr) {
            EXPECT_NE(std::find(log.begin(), log.end(), std::string(c.stat) + " 10002 1"),
                      log.end());
        }
        // Rope alone is enough to tell: it is the item without a place in the overflowing list,
        // and no part of such a list is taken.
        EXPECT_EQ(player.GetItemCount(kRope, false), c.added ? 1 : 0);
        EXPECT_EQ(object->GO()->IsDestroyQueued(), c.removed);
        EXPECT_EQ(object->GetItemList().size(), 2u) << "the object's list is left as it was";
    }
}

// The last field says whether the unit draw was used up, which shows if the bonus was rolled at
// all, apart from whether it was won.
struct BonusCase {
    const char* name;
    bool skill;
    bool net;           // the catch lies in a collecting net
    int32_t catchWood;  // 45 and a rope do not fit; 50 fills every place
    float draw;         // the engine's unit draw
    int32_t wood;       // wood in the inventory afterwards
    int32_t tips;
    bool drawn;
};

// The draw is made for a skilled player with a net even when the catch is then refused, but the
// extra wood comes only after the catch is taken. At 0.3 or 0.5 a catch of 5 ends as 6; at 0.7 it
// stays 5. With 50 wood all places are full, so the won unit brings a tip instead.
TEST_F(MWorldPickTest, TheCollectingBonusComesOnlyWithATakenCatchAndAUnitThatFits) {
    // The skill, once learnt, stays: the case without it comes first.
    const BonusCase cases[] = {
        {"without the skill", false, true, 5, 0.3f, 5, 0, false},
        {"taken, drawn under the rate", true, true, 5, 0.3f, 6, 0, true},
        {"taken, drawn at the rate", true, true, 5, 0.5f, 6, 0, true},
        {"taken, drawn over the rate", true, true, 5, 0.7f, 5, 0, true},
        {"refused: its tip and nothing more", true, true, 45, 0.3f, 0, 1, true},
        {"taken, but the unit does not fit", true, true, 50, 0.3f, 50, 1, true},
        {"outside a net", true, false, 5, 0.3f, 5, 0, false},
    };
    Watch(world.Events().OnTips, "tip");
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.name);
        MPlayer& player = Player();
        ClearMaterials();
        // Learnt once and kept by the shared player, so later cases skip it.
        if (c.skill && !player.IsSkillUnlock(static_cast<int32_t>(ESkillID::Collecting)))
            player.AddSkill(static_cast<int32_t>(ESkillID::Collecting));
        GameObject* holder = GameObject::Create("Net");
        // The cast gives both branches one pointer type, as the two components share only the
        // container interface.
        Skerrow::IGenerateObjectContainer* container =
            c.net ? static_cast<Skerrow::IGenerateObjectContainer*>(
                        holder->AddComponent<BuildingShoujiwang>())
                  : holder->AddComponent<OtherContainer>();
        auto* catchObject = map->TAlloc<FloatingPrefab>("Barrel");
        catchObject->SetContainer(container);
        std::vector<Item> items{Item(kWood, c.catchWood)};
        if (c.catchWood == 45)
            items.push_back(Item(kRope, 1));
        catchObject->SetItemList(items);
        PhysicsPick& pick = *World().GetPhysicsPick();
        // Sets the pick-up target by hand, so no physics search is needed; target and count go
        // together, since a count of 0 makes the button do nothing.
        pick.AimObject = tw::Ref<IPickableObject>(catchObject);
        pick.PickedCount = 1;
        tw::ScriptedRandom random;
        random.PushUnits({c.draw});
        log.clear();

        World().DoRecvPickRangeObject();

        EXPECT_EQ(player.GetItemCount(kWood, false), c.wood);
        EXPECT_EQ(std::count(log.begin(), log.end(), "tip 背包空间不足!!!"), c.tips);
        EXPECT_EQ(random.PendingUnits(), c.drawn ? 0u : 1u);
        // Unlinked before the holder is destroyed, so a refused catch, which is still in the
        // world, does not keep a pointer to a dead container.
        catchObject->SetContainer(nullptr);
        tw::Object::DestroyImmediate(holder);
    }
}

TEST_F(MWorldPickTest, ThePickUpButtonWithoutACandidateDoesNothing) {
    PhysicsPick& pick = *World().GetPhysicsPick();
    pick.PickedCount = 0;
    World().DoRecvPickRangeObject();
    EXPECT_TRUE(Drops().empty());
    EXPECT_EQ(World().PlayerPickedCount(), 0);
}

TEST_F(MWorldPickTest, ADiscardedStackDropsInFrontOfThePlayerWithItsOwnCopyOfTheDynamicData) {
    MPlayer& player = Player();
    ItemSlot& slot = *player.PocketSlotList[0];
    slot.Fill(kRing, 1);
    slot.DyData = std::make_shared<ItemDynamicData>();
    slot.DyData->Lv = 4;
    World().PlayerPosition = Vector3(1.0f, 0.0f, 2.0f);

    // The world is reached only through the event here, so this also proves that it listens for
    // discards.
    world.Events().BroadcastItemSlotDiscard(&slot, 1);

    const std::vector<ItemPrefab*> drops = Drops();
    ASSERT_EQ(drops.size(), 1u);
    const Item& dropped = drops[0]->ItemList.at(0);
    EXPECT_EQ(dropped.Id, kRing);
    EXPECT_EQ(dropped.Count, 1);
    ASSERT_NE(dropped.DyData, nullptr) << "the level and affixes stay with the item";
    // Compares pointers, not contents: a shared one would let a later change to the slot's item
    // alter the dropped one as well.
    EXPECT_NE(dropped.DyData, slot.DyData);
    EXPECT_EQ(dropped.DyData->Lv, 4);
    // Without a player the forward axis is the world's: 2 m ahead, lifted by the offset.
    EXPECT_EQ(drops[0]->GetTransform()->GetPosition(), Vector3(1.0f, 2.0f, 4.0f));
}

// Each item becomes its own drop, in list order: the ring first, then the stack of 4 wood.
TEST_F(MWorldPickTest, ItemsFromThePlayerLandOnOnePointAsClones) {
    Item ring(kRing, 1);
    ring.UpdateLv(3, 1.0f);
    World().DoSpawnItemFromPlayer({ring, Item(kWood, 4)});
    const std::vector<ItemPrefab*> drops = Drops();
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_NE(drops[0]->ItemList[0].DyData, ring.DyData);
    EXPECT_EQ(drops[1]->ItemList[0].Count, 4);
    EXPECT_EQ(drops[0]->GetTransform()->GetPosition(), drops[1]->GetTransform()->GetPosition());
}

// Reuses one pooled object to show that old motion does not leak into a new item, and that a force
// as small as 1e-6 counts as none.
TEST_F(MWorldPickTest, ASpawnedItemStartsStillAndIsPushedOnlyByAForceThatIsNotZero) {
    struct Case {
        const char* name;
        Vector3 force;
        bool pushed;
    };
    const Case cases[] = {
        {"zero", Vector3(), false},
        {"below the threshold", Vector3(1e-6f, 0.0f, 0.0f), false},
        {"up", Vector3(0.0f, 2.0f, 0.0f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A used drop comes back from its pool still moving.
        auto* used = map->TAlloc<ItemPrefab>("Drop");
        auto* usedBody = used->GetComponent<tw::Rigidbody>();
        usedBody->SetUseGravity(false);
        usedBody->SetVelocity(Vector3(5.0f, 0.0f, 0.0f));
        usedBody->SetAngularVelocity(Vector3(0.0f, 3.0f, 0.0f));
        // Freed just before the spawn, so the pool hands the same object back and the pointers
        // taken above still reach the new item.
        map->TFree(used);

        World().DoSpawnItem(Vector3(), c.force, Item(kWood, 1));
        auto* body = used->GetComponent<tw::Rigidbody>();
        EXPECT_EQ(body->GetAngularVelocity(), Vector3());
        Frame(0.02);
        // The old speed of 5 must be gone, and the tiny sideways force must have been dropped
        // entirely, as any of it would leave a value other than 0.
        EXPECT_EQ(body->GetVelocity().x, 0.0f);
        // Gravity could only pull the item down, so an upward speed can come from the push alone.
        EXPECT_EQ(body->GetVelocity().y > 0.0f, c.pushed);
        map->TFree(used);
    }
}

}  // namespace
}  // namespace Game::Tidewend
