/*
 * Runs the world module against a small scene and checks spilled items, pick-ups, the pause
 * counter and the saved state. The fixture fills a PrefabMap with two templates, installs it as
 * the global instance and names one of them in the item rows, so a spill goes from an Item through
 * its row's template name to an object that Drops() finds. Positions are made exact by pushing
 * unit draws before the call or by a range of zero. Pick-up tests read a call log filled by
 * watched events, so the order of events is checked along with the player's counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialize/JsonValue.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/ItemPrefab.h"
#include "game/pool/PrefabMap.h"
#include "game/world/MWorld.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using tw::GameObject;
using tw::Vector3;

class MWorldTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        map = std::make_unique<PrefabMap>();
        // The two templates differ in their component: Drop carries the ItemPrefab that Drops()
        // searches for, Barrel the FloatingPrefab that the pick-up tests allocate by name. The
        // list must be filled before Initialize runs on it.
        for (const char* name : {"Drop", "Barrel"}) {
            GameObject* prefab = GameObject::CreateTemplate(name);
            if (std::string(name) == "Drop") {
                prefab->AddComponent<ItemPrefab>();
            } else {
                prefab->AddComponent<FloatingPrefab>();
            }
            map->Prefabs.push_back(prefab);
        }
        map->Initialize();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        // Made before a test scripts the random: its set-up draws the shark's first attack.
        World();
    }
    void TearDown() override {
        // The global reference is cleared first and the map is freed last, so the reference never
        // points at a dead map and the map outlives the base tear-down.
        PrefabMap::GInstance = {};
        PlayerTest::TearDown();
        map.reset();
    }
    void AddRows() override {
        PlayerTest::AddRows();
        // The rope's row names a template the map does not hold, which gives the tests an item
        // with a valid row that still cannot be spawned. The other rows share Drop.
        for (DataItem& row : world.Data().ItemTable)
            row.DropPrefab = row.Id == kRope ? "NoSuchTemplate" : "Drop";
    }

    MWorld& World() { return *MWorld::Instance(); }

    // The dropped items lying in the scene, in the order they were placed.
    static std::vector<ItemPrefab*> Drops() {
        return tw::SceneManager::FindObjectsOfType<ItemPrefab>();
    }

    std::unique_ptr<PrefabMap> map;
};

TEST_F(MWorldTest, RandomUpOffsetNeverLowersThePoint) {
    const Vector3 center(1.0f, 2.0f, 3.0f);
    const uint64_t draws = tw::Random::DrawCount();
    EXPECT_EQ(MWorld::RandomUpOffset(center, 0.0f), center);
    EXPECT_EQ(tw::Random::DrawCount(), draws);  // no range: no draw

    struct Case {
        float x, y, z;  // unit draws, in the order x, y, z
        Vector3 expected;
    };
    // With a range of 2, a draw u moves x and z by (2u - 1) * 2 but y by u * 2. The first case
    // gives x = 1 - 2, y = 2 + 0, z = 3 + 2; the second gives 1 + 2, 2 + 2 and 3 + 0. A y draw of
    // 0 therefore stays at the centre's height.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, Vector3(-1.0f, 2.0f, 5.0f)},
        {1.0f, 1.0f, 0.5f, Vector3(3.0f, 4.0f, 3.0f)},
    };
    for (const Case& c : cases) {
        tw::ScriptedRandom random;
        random.PushUnits({c.x, c.y, c.z});
        EXPECT_EQ(MWorld::RandomUpOffset(center, 2.0f), c.expected);
        EXPECT_EQ(random.PendingUnits(), 0u);
    }
}

TEST_F(MWorldTest, SpillingSingleUnitsSharesTheStacksDynamicData) {
    Item ring(kRing, 3);
    // Gives the stack dynamic data, so that sharing it between the drops can be told from having
    // none. The range of 0 in the spill below keeps the drops exactly on the given point.
    ring.UpdateLv(4, 1.0f);
    World().DoSpawnSpileItem(Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 2.0f, 0.0f), {ring}, true,
                             0.0f);
    const std::vector<ItemPrefab*> drops = Drops();
    ASSERT_EQ(drops.size(), 3u);
    for (ItemPrefab* drop : drops) {
        ASSERT_EQ(drop->ItemList.size(), 1u);
        EXPECT_EQ(drop->ItemList[0].Id, kRing);
        EXPECT_EQ(drop->ItemList[0].Count, 1);
        EXPECT_EQ(drop->ItemList[0].DyData, ring.DyData);
        EXPECT_EQ(drop->GetTransform()->GetPosition(), Vector3(0.0f, 2.0f, 0.0f));
        EXPECT_TRUE(drop->IsLife());
    }
}

TEST_F(MWorldTest, SpillingWholeItemsDropsOneCopyOfEach) {
    Item ring(kRing, 3);
    ring.UpdateLv(4, 1.0f);
    tw::ScriptedRandom random;
    // Three draws for each of the two items, not for each unit. At range 1 the ring's 0.5, 0.25,
    // 0.5 become an offset of (0, 0.25, 0).
    random.PushUnits({0.5f, 0.25f, 0.5f, 0.5f, 0.0f, 0.5f});
    World().DoSpawnSpileItem(Vector3(), Vector3(), {ring, Item(kWood, 5)}, false, 1.0f);
    const std::vector<ItemPrefab*> drops = Drops();
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0]->ItemList[0].Count, 3);
    ASSERT_NE(drops[0]->ItemList[0].DyData, nullptr);
    EXPECT_NE(drops[0]->ItemList[0].DyData, ring.DyData);  // a copy of its own
    EXPECT_EQ(drops[0]->GetTransform()->GetPosition(), Vector3(0.0f, 0.25f, 0.0f));
    EXPECT_EQ(drops[1]->ItemList[0].Count, 5);
}

TEST_F(MWorldTest, SpillingOnBoundsPutsEveryUnitOnTheTopFace) {
    tw::ScriptedRandom random;
    random.PushUnits({0.0f, 1.0f, 1.0f, 0.5f});  // x then z of each unit
    // Centre and size: x runs from 9 to 11, z from -3 to 3, and the top face lies at 1 + 4 / 2 =
    // 3. The draws 0 and 1 give (9, 3, 3), then 1 and 0.5 give (11, 3, 0). The point at 99 must
    // not show in either position.
    const tw::Bounds bounds(Vector3(10.0f, 1.0f, 0.0f), Vector3(2.0f, 4.0f, 6.0f));
    World().DoSpawnSpileItem(bounds, Vector3(99.0f, 99.0f, 99.0f), Vector3(), {Item(kWood, 2)});
    const std::vector<ItemPrefab*> drops = Drops();
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0]->GetTransform()->GetPosition(), Vector3(9.0f, 3.0f, 3.0f));
    EXPECT_EQ(drops[1]->GetTransform()->GetPosition(), Vector3(11.0f, 3.0f, 0.0f));
}

TEST_F(MWorldTest, SpawningQuietlyDoesNothingWithoutARowOrATemplate) {
    // The id 77777 has no row at all, while the rope fails one step later, at its template name.
    // Both must end without a drop and without an error in the log.
    World().DoSpawnItem(Vector3(), Vector3(), Item(77777, 1));
    World().DoSpawnItem(Vector3(), Vector3(), Item(kRope, 1));
    EXPECT_TRUE(Drops().empty());
    EXPECT_EQ(capture.Count(tw::LogLevel::Error), 0);
}

TEST_F(MWorldTest, ThePauseCounterStopsTheGameClockWhileAboveZero) {
    MWorld& world = World();
    struct Step {
        int pauses;  // + opens, - closes
        int counter;
        float scale;
    };
    // The fourth step resumes three times from a counter of 1, so two calls are surplus and the
    // counter must stop at 0. If it went down to -2, the last step's pause would bring it to -1
    // and the clock would keep running.
    for (Step step : {Step{+1, 1, 0.0f}, Step{+1, 2, 0.0f}, Step{-1, 1, 0.0f}, Step{-3, 0, 1.0f},
                      Step{+1, 1, 0.0f}}) {
        for (int i = 0; i < std::abs(step.pauses); ++i)
            step.pauses > 0 ? world.DoPause() : world.DoPauseResume();
        EXPECT_EQ(world.PauseNum(), step.counter);
        EXPECT_FLOAT_EQ(tw::Time::TimeScale(), step.scale);
    }
}

TEST_F(MWorldTest, APickUpThatDoesNotFitIsRefusedUnlessForced) {
    MPlayer& player = Player();
    World();  // installed as the world the pick-ups reach
    Watch(world.Events().OnTips, "tip");
    Watch(world.Events().OnStatFloatingRecv, "floating");
    Watch(world.Events().OnAddItem, "add");
    auto barrel = [this](int32_t nWood) {
        auto* floating = map->TAlloc<FloatingPrefab>("Barrel");
        floating->SetItemList({Item(kWood, nWood), Item(kRope, 1)});
        floating->OnSpawn();
        return floating;
    };

    // 45 wood and a rope need six places; the player has five.
    FloatingPrefab* big = barrel(45);
    // Cleared after the barrel is set up, so the log holds just what the pick-up itself sends.
    log.clear();
    big->Recv();
    EXPECT_EQ(log, (CallLog{"tip 背包空间不足!!!"}));
    EXPECT_TRUE(big->GetGameObject()->ActiveSelf());
    EXPECT_EQ(big->ItemList[0].Count, 45);

    log.clear();
    // Forcing skips the refusal but makes no room: the statistics are sent for both items, no add
    // event follows, and the player's wood stays at 0.
    World().PlayerPick(*big, true);
    EXPECT_EQ(log, (CallLog{"floating 10001 45", "floating 10002 1"}));
    EXPECT_FALSE(big->GetGameObject()->ActiveSelf());  // back in its pool, its items lost
    EXPECT_EQ(player.GetItemCount(kWood, false), 0);

    FloatingPrefab* small = barrel(5);
    log.clear();
    small->Recv();
    // The statistics for the whole barrel come first; then each item is added and followed by its
    // own sound.
    EXPECT_EQ(log, (CallLog{"floating 10001 5", "floating 10002 1", "add 10001 5", "sfx ItemPickup",
                            "add 10002 1", "sfx ItemPickup"}));
    EXPECT_EQ(player.GetItemCount(kWood, false), 5);
    // One free object after two pick-ups means the small barrel reused the big one's instance, so
    // big and small may be the same pointer by now.
    EXPECT_EQ(map->FindPool("Barrel")->FreeCount(), 1u);
}

TEST_F(MWorldTest, APickUpIsRefusedWhenTheAddWouldPutTheItemsWhereTheyLeaveNoRoom) {
    // Raised so that the quick list's 6 wood could take 4 more. Counting places alone would then
    // find room for both items: wood on that stack, rope in the free pocket place.
    world.Data().GetDataItemFromItemId(kWood)->StackMax = 50;
    MPlayer& player = Player();
    World();
    player.QuickSlotList[2]->Fill(kWood, 6);
    for (size_t i = 0; i < 3; ++i)
        player.PocketSlotList[i]->Fill(kHelmet, 1);
    Watch(world.Events().OnTips, "tip");
    auto* floating = map->TAlloc<FloatingPrefab>("Barrel");
    floating->SetItemList({Item(kWood, 4), Item(kRope, 2)});
    floating->OnSpawn();
    log.clear();

    // The wood would go to the free pocket place before the quick list's wood stack, and
    // the rope would be lost.
    floating->Recv();
    EXPECT_EQ(log, (CallLog{"tip 背包空间不足!!!"}));
    EXPECT_TRUE(floating->GetGameObject()->ActiveSelf());
    // A refusal is all or nothing: the wood is not added although it would have fitted by itself.
    EXPECT_EQ(player.GetItemCount(kWood, false), 6);
    EXPECT_EQ(player.GetItemCount(kRope, false), 0);
}

TEST_F(MWorldTest, ADroppedItemGivesNoStatisticAndAnObjectOutsideAPoolIsDestroyed) {
    MPlayer& player = Player();
    World();
    Watch(world.Events().OnStatFloatingRecv, "floating");
    GameObject* loose = GameObject::Create("Loose");
    auto* item = loose->AddComponent<ItemPrefab>();
    item->AllowFromPool = false;
    item->SetItemList({Item(kWood, 2)});
    log.clear();
    item->Recv();
    EXPECT_EQ(player.GetItemCount(kWood, false), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "floating 10001 2"), 0);
    // Destruction is queued, not immediate, so the pointer can still be read here.
    EXPECT_TRUE(loose->IsDestroyQueued());
}

TEST_F(MWorldTest, TheWorldAnswersTheItemBehavioursAndSavesItsEightMembers) {
    // This local hides the fixture's own world member, which other tests use for Data() and
    // Events().
    MWorld& world = World();
    EXPECT_EQ(IWorldModel::Current()->CPlayerDestructible(), nullptr);
    world.ShipPosition = Vector3(4.0f, 0.0f, -2.0f);
    world.LastSpawnIslandName = "Swamp";
    world.OnDirtyUpdate();
    const std::string text = tw::PlayerPrefs::GetString("MWorld_Prefs", "");
    tw::JsonValue json;
    ASSERT_TRUE(tw::JsonValue::Parse(text, json, nullptr)) << text;
    std::vector<std::string> names;
    for (const auto& [name, value] : json.Members())
        names.push_back(name);
    // Comparing the vectors fixes both the set of saved names and their order, so adding, renaming
    // or moving a member fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"WindDirection", "WindSpeed", "IslandNum", "DayTime",
                                               "GameTipIndex", "LastSpawnIslandName",
                                               "LastSpawnIslandNum", "ShipPosition"}));

    Restart();
    // World() is asked again after the restart, since the reference taken at the top belongs to
    // the world before it.
    EXPECT_EQ(World().ShipPosition, Vector3(4.0f, 0.0f, -2.0f));
    EXPECT_EQ(World().LastSpawnIslandName, "Swamp");
    // The test never set the wind, so this checks that a member left alone also survives the save
    // and load.
    EXPECT_EQ(World().WindDirection, Vector3(0.0f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace Game::Tidewend
