/*
 * Checks how spawners fill an island with monsters, resources and chests, and what those objects
 * give back when hit or killed. The fixture adds a crab row to the data, lays flat ground at y = 0
 * and makes a recording world model current, so a spill becomes a line of text to compare. Tests
 * call a spawn entry point, read back what was placed, then invoke the hit and death events
 * directly. Where a result hangs on chance, it is pinned by a fixed seed or by scripted unit
 * draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/CharacterMonster.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/data/DataMonster.h"
#include "game/objects/GeneratorPrefab.h"
#include "game/objects/ItemContainerPrefab.h"
#include "game/objects/PickHUDComponent.h"
#include "game/objects/ResourceObjectTemplates.h"
#include "game/objects/TreasureChestPrefab.h"
#include "game/player/ESkillID.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "game/world/IslandSpawnerTemplates.h"
#include "game/world/MonsterGenerator.h"
#include "game/world/MonsterSpawnGenerator.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/TreasureChestGenerator.h"
#include "tests/game/hub/NullWorldModel.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using tw::Vector3;

// Must match the row added in AddRows; a spawner entry whose id has no row places nothing.
constexpr int32_t kCrab = 7001;

// Notes the spills it is asked for.
class SpillWorld : public NullWorldModel {
  public:
    // One line per spill request, in call order. Tests clear it just before the action they check,
    // so the size is the number of spills that action caused.
    std::vector<std::string> Spills;
    void DoSpawnSpileItem(const tw::Vector3& rPosition, const tw::Vector3& rForce,
                          const std::vector<Item>& rItemList, bool bIsSingle,
                          float fRange) override {
        // Each item adds its own trailing space, so "at" follows directly: wood 10001 as stacks of
        // 3 and 1 at height 2.5 gives "10001x3 10001x1 at 2.5 force 2 single 0". Two stacks of one
        // id stay apart in the text, and only the y of position and force is kept.
        std::string line;
        for (const Item& item : rItemList)
            line += tw::Format("{0}x{1} ", item.Id, item.Count);
        Spills.push_back(tw::Format("{0}at {1} force {2} {3} {4}", line, rPosition.y, rForce.y,
                                    bIsSingle ? "single" : "whole", fRange));
    }
};

// Counts the by-name message "Note".
class Counter : public tw::Behaviour {
  public:
    Counter() {
        // The handler is found by its string, so the name given to AddCall has to be exactly
        // "Note" for the count to move.
        AnswerMessage("Note", [this] { ++Count; });
    }
    int Count = 0;
};

// Carries just the two components the resource tests use: the container that holds items and the
// destructible whose events they invoke. It is registered under the same name it gives the
// template.
tw::GameObject* BuildBush() {
    tw::GameObject* root = tw::GameObject::CreateTemplate("TestBush");
    root->AddComponent<ItemContainerPrefab>();
    root->AddComponent<DestructibleObjectComponent>();
    return root;
}

// The template pool with the code-built templates, a crab row, island ground on the
// ground-collider layer, and a world that notes the spills.
class IslandSpawnerTest : public PlayerTest {
  protected:
    void AddRows() override {
        PlayerTest::AddRows();
        DataMonster crab;
        crab.Id = kCrab;
        crab.Name = "螃蟹";
        crab.Type = EMonsterType::Normal;
        crab.HP = 40;
        crab.Atk = 5;
        crab.Prefab = "Monster_Crab";
        world.Data().MonsterTable.push_back(crab);
    }
    void SetUp() override {
        PlayerTest::SetUp();
        // The library is static and outlives a single test, so the check keeps a second test in
        // the same process from registering the name again.
        if (!TemplateLibrary::Contains("TestBush"))
            TemplateLibrary::Register("TestBush", &BuildBush);
        map = std::make_unique<PrefabMap>();
        map->Initialize();
        // The global reference points at a map the fixture owns, so TearDown has to clear it
        // before the map is destroyed.
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        tw::GameObject* ground = tw::GameObject::Create("Ground");
        ground->SetLayer(tw::LayerMask::NameToLayer("IslandCollider"));
        // A box 1 high centred at y = -0.5 has its top at y = 0, and it reaches 30 units each way
        // in x and z. Spawners placed at y = 0.5 therefore stand just above it.
        ground->GetTransform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<tw::BoxCollider>()->SetSize({60.0f, 1.0f, 60.0f});
        // The factory is taken away and the recorder put in its place, so spills asked of the
        // current world model end up in the fixture's list.
        IWorldModel::SetFactory(nullptr);
        IWorldModel::SetCurrent(&spills);
        Frame(0.02);
    }
    void TearDown() override {
        // The current model is a member of this fixture, so the pointer to it goes first; the
        // usual factory is then put back for tests that want the real world.
        IWorldModel::SetCurrent(nullptr);
        IWorldModel::SetFactory(&MWorld::InstanceModel);
        PrefabMap::GInstance = {};
        TemplateLibrary::ClearBuilt();
        PlayerTest::TearDown();
        // The map object goes last, after the base teardown, although the global reference to it
        // was dropped earlier.
        map.reset();
    }

    // Builds a spawner with one entry of probability 1, so whichever way the draw falls it picks
    // the crab. All other settings keep their defaults unless the test changes them before
    // spawning. The reference stays good only while the spawner's game object lives.
    MonsterSpawnGenerator& CrabSpawner(Vector3 rAt) {
        tw::GameObject* go = tw::GameObject::Create("Spawner");
        go->GetTransform()->SetPosition(rAt);
        auto* spawner = go->AddComponent<MonsterSpawnGenerator>();
        MonsterSpawnData entry;
        entry.Probability = 1;
        entry.MonsterId = kCrab;
        spawner->MonsterSpawns.push_back(entry);
        return *spawner;
    }
    // Raises the death event itself instead of dealing damage, so hit points play no part and
    // listeners get a null first argument. That also lets a test report the same death twice.
    static void Kill(CharacterMonster* rMonster) {
        auto* destructible =
            rMonster->GetGameObject()->GetComponent<DestructibleMonsterComponent>();
        destructible->OnDied.Invoke(nullptr, destructible);
    }

    // Handed out by address in SetUp, so it has to stay alive until TearDown clears the current
    // model.
    SpillWorld spills;
    std::unique_ptr<PrefabMap> map;
};

// Scripted draws choose the directions that are tried, which makes the accepted one known in
// advance. The centre lies at z = 40 with radius 5, so candidates keep to z 35 to 45, clear of the
// shared ground that ends at z = 30.
TEST_F(IslandSpawnerTest, SphereAcceptsOnlyGroundBelowTheCandidateAndReturnsTheCandidate) {
    const Vector3 centre(0.0f, 10.0f, 40.0f);  // beyond the shared ground
    // Repeats the placement rule under test: a unit draw becomes an angle about the up axis,
    // applied to a 5 unit forward arm. A draw of 0 gives (0, 10, 45), 0.25 gives (5, 10, 40) and
    // 0.75 gives (-5, 10, 40).
    auto candidate = [&](float u) {
        const float angle = u * 360.0f;
        return centre +
               tw::Quaternion::AngleAxis(angle, Vector3::Up()) * Vector3(0.0f, 0.0f, 1.0f) * 5.0f;
    };
    // Under the first direction an object on the island; under the second nothing; under
    // the third ground at y = 2.
    tw::GameObject* rock = tw::GameObject::Create("Rock");
    rock->SetLayer(tw::LayerMask::NameToLayer("Island"));
    // Centre at y = 2, so the top is at 2.5. That is just high enough for the second case's
    // minimum, which leaves the layer as the reason for refusing it.
    rock->GetTransform()->SetPosition(candidate(0.0f) + Vector3(0.0f, -8.0f, 0.0f));
    rock->AddComponent<tw::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    tw::GameObject* hill = tw::GameObject::Create("Hill");
    hill->SetLayer(tw::LayerMask::NameToLayer("IslandCollider"));
    // Centre at y = 1.5, so the top is at 2: enough for a minimum height of 0, too low for 2.5.
    hill->GetTransform()->SetPosition(candidate(0.75f) + Vector3(0.0f, -8.5f, 0.0f));
    hill->AddComponent<tw::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});

    // The expected value is the unit draw whose candidate should come back; a negative one means
    // no scripted direction may be accepted.
    struct Case {
        const char* name;
        float minHight;
        std::vector<float> draws;
        float expected;
    };
    const Case cases[] = {
        {"third direction accepted", 0.0f, {0.0f, 0.25f, 0.75f}, 0.75f},
        {"ground too low, then the object's top is refused", 2.5f, {0.75f, 0.0f, 0.25f}, -1.0f},
    };
    for (const Case& c : cases) {
        // Takes over the engine's unit draws while it is in scope, which is why it is created
        // afresh for each case and never passed to the call below.
        tw::ScriptedRandom random;
        for (float u : c.draws)
            random.PushUnit(u);
        const Vector3 at = MonsterGeneratorBase::Sphere(centre, 5.0f, c.minHight);
        if (c.expected >= 0.0f) {
            const Vector3 want = candidate(c.expected);
            EXPECT_NEAR(at.x, want.x, 1e-3f) << c.name;
            EXPECT_FLOAT_EQ(at.y, 10.0f) << c.name << ": the candidate, not the hit";
            EXPECT_NEAR(at.z, want.z, 1e-3f) << c.name;
            // An empty queue shows that all three draws were used, so the object's direction and
            // the empty one were both tried and refused before the hill.
            EXPECT_EQ(random.PendingUnits(), 0u) << c.name;
        } else {
            // Every later draw gives 0: 1,001 tries then one untested.
            EXPECT_EQ(random.Missing(), MonsterGeneratorBase::kPhysicCheckMaxNum + 2 - 3) << c.name;
        }
    }
}

// Respawns many times on one spawner and gathers the pack sizes, since a single round could show
// only one of the three possible counts.
TEST_F(IslandSpawnerTest, DefaultsPlaceThreeToFivePackMonstersAroundTheSpawnerAtLevel100) {
    // A fixed seed makes the 30 rounds repeatable, so the demand that all three sizes turn up
    // cannot fail by chance on one run and pass on the next.
    tw::Random::InitState(7);
    MonsterSpawnGenerator& spawner = CrabSpawner({0.0f, 0.5f, 0.0f});
    std::set<size_t> counts;
    for (int round = 0; round < 30; ++round) {
        // Replaces the earlier pack instead of adding to it; if the old monsters stayed listed,
        // the sizes would grow past 5.
        spawner.OnMenuReSpawnMonster();
        const std::vector<CharacterMonster*> monsters = spawner.Monsters();
        counts.insert(monsters.size());
        for (CharacterMonster* monster : monsters) {
            const Vector3 at = monster->GetTransform()->GetPosition();
            // The spawner stands at x = z = 0, so the monster's own x and z are its offset. Height
            // is left out because the ring from 1.5 to 3 is measured on the plane.
            const float planar = std::hypot(at.x, at.z);
            EXPECT_GE(planar, 1.5f - 1e-3f);
            EXPECT_LE(planar, 3.0f + 1e-3f);
            auto* destructible =
                monster->GetGameObject()->GetComponent<DestructibleMonsterComponent>();
            EXPECT_EQ(destructible->Lv, 100);
            EXPECT_EQ(monster->GetTransform()->GetParent(), spawner.GetTransform());
        }
    }
    EXPECT_EQ(counts, (std::set<size_t>{3, 4, 5}));
}

TEST_F(IslandSpawnerTest, ATriggerSpawnerPlacesItsPackOnceForThePlayerOnly) {
    MonsterSpawnGenerator& spawner = CrabSpawner({0.0f, 0.5f, 0.0f});
    // With this set, OnSpawn places no monsters, and the pack waits for a collider on the player
    // layer to enter.
    spawner.IsTrigger = true;
    spawner.OnSpawn();
    EXPECT_EQ(spawner.LiveMonsterCount(), 0u);
    tw::GameObject* other = tw::GameObject::Create("Crate");
    auto* crate = other->AddComponent<tw::BoxCollider>();
    spawner.OnTriggerEnter(crate);
    EXPECT_EQ(spawner.LiveMonsterCount(), 0u) << "not the player";
    tw::GameObject* player = tw::GameObject::Create("PlayerBody");
    player->SetLayer(tw::LayerMask::NameToLayer("Player"));
    auto* body = player->AddComponent<tw::BoxCollider>();
    spawner.OnTriggerEnter(body);
    // The pointers are kept so that the second entry can be compared monster by monster; a pack
    // replaced by one of equal size would still be noticed.
    const std::vector<CharacterMonster*> first = spawner.Monsters();
    ASSERT_GE(first.size(), 3u);
    spawner.OnTriggerEnter(body);
    EXPECT_EQ(spawner.Monsters(), first) << "entered twice, placed once";
}

// Follows one guarded spawner from placement to its last death, with two listeners on the same
// event: the chest's unlock and a counter that shows how often it was raised.
TEST_F(IslandSpawnerTest, TheLastDeathUnlocksTheChestOnceAndEachDeathCountsAKill) {
    MonsterSpawnGenerator& spawner = CrabSpawner({0.0f, 0.5f, 0.0f});
    tw::GameObject* chestGo = tw::GameObject::Create("ChestSpawner");
    // Passing false keeps the local position, so the chest spawner lands on its parent at (0, 0.5,
    // 0) and not at the world origin.
    chestGo->GetTransform()->SetParent(spawner.GetTransform(), false);
    auto* chest = chestGo->AddComponent<TreasureChestGenerator>();
    // Being in this list makes the spawner's own OnSpawn fill the chest spawner too; the container
    // read below comes from that call.
    spawner.TreasureChest.emplace_back(chest);
    auto* counter = tw::GameObject::Create("Counter")->AddComponent<Counter>();
    spawner.OnAllMonsterDied.AddCall(chestGo, "Unlock");
    spawner.OnAllMonsterDied.AddCall(counter->GetGameObject(), "Note");
    std::vector<int32_t> kills;
    GameEvent::Instance()->OnStatKillMosnter +=
        Skerrow::Delegate<void(int32_t)>([&kills](int32_t nId) { kills.push_back(nId); });

    spawner.OnSpawn();
    auto* held = dynamic_cast<TreasureChestPrefab*>(chest->Container());
    ASSERT_NE(held, nullptr);
    held->Lock = true;  // the locked chest of a guarded spawner
    if (DestructibleObjectComponent* body = chest->ContainerDestructible()) {
        EXPECT_EQ(body->Properties->HP, TreasureChestGenerator::kChestHP);
    }
    const std::vector<CharacterMonster*> pack = spawner.Monsters();
    ASSERT_GE(pack.size(), 3u);
    // Stops one short of the end, so exactly one monster is left and neither the unlock nor the
    // note may have happened yet. Writing i + 1 < size avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < pack.size(); ++i)
        Kill(pack[i]);
    EXPECT_EQ(counter->Count, 0);
    EXPECT_TRUE(held->IsLock());
    Kill(pack.back());
    EXPECT_EQ(counter->Count, 1);
    EXPECT_FALSE(held->IsLock());
    // One entry per monster, each with the crab's id: a pack of 4 gives {7001, 7001, 7001, 7001}.
    EXPECT_EQ(kills, std::vector<int32_t>(pack.size(), kCrab));
    Kill(pack.back());  // no longer in the table
    EXPECT_EQ(counter->Count, 1);
}

// With nobody left to die, the event has to come from the spawn itself, or a chest waiting on it
// would stay locked for good.
TEST_F(IslandSpawnerTest, ASpawnThatPlacesNoMonsterRaisesTheLastDeathAtOnce) {
    struct Case {
        const char* name;
        int32_t min;
        int32_t max;
        int32_t monsterId;
    };
    // The first case draws a count of zero. The second draws a real count, but its id finds no
    // row, so each attempt comes to nothing.
    const Case cases[] = {{"count 0", 0, 0, kCrab}, {"no such row", 3, 4, 9999}};
    for (const Case& c : cases) {
        MonsterSpawnGenerator& spawner = CrabSpawner({0.0f, 0.5f, 0.0f});
        spawner.TotalMin = c.min;
        spawner.TotalMax = c.max;
        spawner.MonsterSpawns[0].MonsterId = c.monsterId;
        auto* counter = tw::GameObject::Create("Counter")->AddComponent<Counter>();
        spawner.OnAllMonsterDied.AddCall(counter->GetGameObject(), "Note");
        spawner.OnSpawn();
        EXPECT_EQ(spawner.LiveMonsterCount(), 0u) << c.name;
        EXPECT_EQ(counter->Count, 1) << c.name;
    }
}

// The bonus is a separate stack of 1 after the monster's own list, so the spill reads "10001x3
// 10001x1" and not "10001x4". A draw equal to the rate still wins: 0.5 passes and 0.51 does not.
TEST_F(IslandSpawnerTest, TheHuntingSkillAddsOneUnitOfTheFirstItemWhenTheDrawAllows) {
    struct Case {
        const char* name;
        bool skill;
        float draw;
        const char* spill;
    };
    // The case without the skill uses a draw of 0, which would win if the skill were not checked.
    const Case cases[] = {
        {"skill, draw at the rate", true, 0.5f, "10001x3 10001x1 at 2.5 force 2 single 0"},
        {"skill, draw above", true, 0.51f, "10001x3 at 2.5 force 2 single 0"},
        {"no skill", false, 0.0f, "10001x3 at 2.5 force 2 single 0"},
    };
    for (const Case& c : cases) {
        MPlayer& player = *MPlayer::Instance();
        // The player is shared by the cases, so a skill learnt in an earlier one has to be removed
        // first.
        player.SkillList.clear();
        if (c.skill)
            player.AddSkill(static_cast<int32_t>(ESkillID::Hunting));
        MonsterSpawnGenerator& spawner = CrabSpawner({0.0f, 0.5f, 0.0f});
        // The upper bound is not reached: 1 and 2 always give one monster, which keeps the test to
        // a single spill.
        spawner.TotalMin = 1;
        spawner.TotalMax = 2;
        spawner.OnSpawn();
        ASSERT_EQ(spawner.Monsters().size(), 1u);
        CharacterMonster* crab = spawner.Monsters()[0];
        crab->SetItemList({Item(kWood, 3)});
        // The spawn point is random, so the crab is moved to a known height; the spill then
        // appears 2 above it, at 2.5.
        crab->GetTransform()->SetPosition({0.0f, 0.5f, 0.0f});
        spills.Spills.clear();
        // Created after the spawn, so placing the monster cannot use up the draw meant for the
        // bonus.
        tw::ScriptedRandom random;
        random.PushUnit(c.draw);
        Kill(crab);
        ASSERT_EQ(spills.Spills.size(), 1u) << c.name;
        EXPECT_EQ(spills.Spills[0], c.spill) << c.name;
    }
}

// Hits and death are raised by hand, so the number of hits is free of the object's health. In hit
// mode a value of 0 does not use up the single spill, and the later death adds none. In died mode
// the hits give nothing. Whatever the mode, death empties the generator.
TEST_F(IslandSpawnerTest, AResourceSpillsOnceOnItsFirstHurtingHitOrOnDeathByItsMode) {
    struct Case {
        const char* name;
        ERecvItemMode mode;
        std::vector<int32_t> hits;  // then it dies
        size_t spills;
    };
    const Case cases[] = {
        {"hit mode: a wrong-tool hit gives nothing", ERecvItemMode::Hit, {0}, 0},
        {"hit mode: first hurting hit only", ERecvItemMode::Hit, {0, 4, 4, 4}, 1},
        {"died mode: once on death", ERecvItemMode::Died, {4, 4}, 1},
        {"none", ERecvItemMode::None, {4}, 0},
    };
    for (const Case& c : cases) {
        auto* generator = tw::GameObject::Create("Bushes")->AddComponent<ObjectGenerator>();
        generator->RecvMode = c.mode;
        ObjectGeneratorSetting bush;
        bush.Probability = 1;
        bush.PrefabName = "TestBush";
        // Ranges here leave out their upper end, so each pair fixes one value: 2 to 3 gives 2
        // wood, 1 to 2 gives one kind of item, and health 5 to 6 gives 5.
        bush.GeneratorItems.push_back(ItemGenerator{});
        bush.GeneratorItems[0].Probability = 1;
        bush.GeneratorItems[0].Id = kWood;
        bush.GeneratorItems[0].MinCount = 2;
        bush.GeneratorItems[0].MaxCount = 3;
        bush.GeneratorItemMinCount = 1;
        bush.GeneratorItemMaxCount = 2;
        bush.HealthMin = 5;
        bush.HealthMax = 6;
        generator->ObjectList.push_back(bush);
        generator->OnSpawn();
        DestructibleObjectComponent* destructible = generator->ContainerDestructible();
        ASSERT_NE(destructible, nullptr) << c.name;
        EXPECT_EQ(destructible->Properties->HP, 5) << c.name;
        // Dropped between cases, so the first entry checked below belongs to this object.
        spills.Spills.clear();
        for (int32_t value : c.hits) {
            Hurt hurt;
            hurt.Value = value;
            destructible->OnHit.Invoke(nullptr, destructible, hurt);
        }
        destructible->OnDied.Invoke(nullptr, destructible);
        EXPECT_EQ(spills.Spills.size(), c.spills) << c.name;
        if (c.spills > 0) {
            EXPECT_EQ(spills.Spills[0], "10001x2 at 2 force 2 single 0") << c.name;
        }
        EXPECT_EQ(generator->Container(), nullptr) << c.name << ": back to the pool";
    }
}

// A copy of a shipped spawner template standing on the shared ground.
tw::GameObject* PlaceTemplate(const char* rName, Vector3 rAt) {
    // An unknown name gives null instead of a copy, and each caller asserts on the result before
    // using it.
    const tw::GameObject* prefab = TemplateLibrary::Get(rName);
    return prefab ? tw::Instantiate(prefab, rAt, tw::Quaternion::Identity()) : nullptr;
}

// Runs the shipped template through its whole course: the chest stands locked from the start, the
// pack appears when the player enters, and the last death opens the chest.
TEST_F(IslandSpawnerTest, TheGuardedChestTemplateWakesOnThePlayerAndOpensAfterItsPack) {
    tw::Random::InitState(11);
    tw::GameObject* go = PlaceTemplate(kIslandSpawnerTemplateNames[0], {0.0f, 0.5f, 0.0f});
    ASSERT_NE(go, nullptr);
    auto* spawner = go->GetComponent<MonsterGenerator>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->Group.size(), 1u);
    TreasureChestGenerator* chestSpawner = spawner->Group[0].Get();
    ASSERT_NE(chestSpawner, nullptr);
    EXPECT_EQ(chestSpawner->GetTransform()->GetParent(), go->GetTransform())
        << "the copy's group points into the copy";
    auto* trigger = go->GetComponent<tw::SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());

    // Places the chest at once but holds back the monsters, so the two are checked separately.
    spawner->OnSpawn();
    EXPECT_EQ(spawner->LiveMonsterCount(), 0u) << "waits for the player";
    auto* chest = dynamic_cast<TreasureChestPrefab*>(chestSpawner->Container());
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->IsLock());
    EXPECT_FALSE(chestSpawner->GeneratorItem().empty()) << "the chest holds loot";

    tw::GameObject* player = tw::GameObject::Create("PlayerBody");
    player->SetLayer(tw::LayerMask::NameToLayer("Player"));
    spawner->OnTriggerEnter(player->AddComponent<tw::BoxCollider>());
    const std::vector<CharacterMonster*> pack = spawner->Monsters();
    ASSERT_FALSE(pack.empty());
    // The lock is checked before each kill, which proves that the chest stays shut until the final
    // guard and not merely that it ends up open.
    for (CharacterMonster* monster : pack) {
        EXPECT_TRUE(chest->IsLock());
        Kill(monster);
    }
    EXPECT_FALSE(chest->IsLock()) << "the last guard's death unlocks it";
}

TEST_F(IslandSpawnerTest, TheResourceTemplatesPlaceTaggedLabelledObjectsThatBreakForItems) {
    struct Case {
        const char* name;
        const char* tag;
    };
    const Case cases[] = {
        {kResourceObjectTemplateNames[0], "Tree"},
        {kResourceObjectTemplateNames[1], "Tree"},
        {kResourceObjectTemplateNames[2], "Mine"},
        {kResourceObjectTemplateNames[3], "Mine"},
    };
    // These checks read the registered template itself, without placing a copy, so they hold
    // before any spawner has touched it.
    for (const Case& c : cases) {
        const tw::GameObject* prefab = TemplateLibrary::Get(c.name);
        ASSERT_NE(prefab, nullptr) << c.name;
        EXPECT_EQ(prefab->GetTag(), c.tag) << c.name;
        EXPECT_EQ(tw::LayerMask::LayerToName(prefab->GetLayer()), "Island") << c.name;
        EXPECT_NE(prefab->GetComponent<ItemContainerPrefab>(), nullptr) << c.name;
        EXPECT_NE(prefab->GetComponent<DestructibleObjectComponent>(), nullptr) << c.name;
        EXPECT_NE(prefab->GetComponent<PickHUDComponent>(), nullptr) << c.name;
        EXPECT_GT(prefab->ChildCount(), 0u) << c.name << ": a visible body";
    }

    tw::Random::InitState(5);
    tw::GameObject* go = PlaceTemplate(kIslandSpawnerTemplateNames[1], {0.0f, 0.0f, 0.0f});
    ASSERT_NE(go, nullptr);
    auto* generator = go->GetComponent<ObjectGenerator>();
    ASSERT_NE(generator, nullptr);
    std::set<std::string> placed;
    // Each round draws one setting and places its object. Forty rounds on a fixed seed are enough
    // to see both tags, which the set gathers.
    for (int round = 0; round < 40; ++round) {
        generator->OnSpawn();
        ASSERT_NE(generator->CurrentSetting(), nullptr);
        DestructibleObjectComponent* body = generator->ContainerDestructible();
        ASSERT_NE(body, nullptr) << generator->CurrentSetting()->PrefabName;
        placed.insert(body->GetGameObject()->GetTag());
        spills.Spills.clear();
        Hurt hurt;
        hurt.Value = 1;
        // A hurting hit of 1 must bring exactly one spill, which shows that these objects give
        // their items on being hit, without dying.
        body->OnHit.Invoke(nullptr, body, hurt);
        EXPECT_EQ(spills.Spills.size(), 1u) << generator->CurrentSetting()->PrefabName;
    }
    EXPECT_EQ(placed, (std::set<std::string>{"Tree", "Mine"}));
}

TEST_F(IslandSpawnerTest, TheChestTemplatesAreUnlockedFreeAndLockedGuarded) {
    tw::GameObject* go = PlaceTemplate(kIslandSpawnerTemplateNames[2], {0.0f, 0.0f, 0.0f});
    ASSERT_NE(go, nullptr);
    auto* chestSpawner = go->GetComponent<TreasureChestGenerator>();
    ASSERT_NE(chestSpawner, nullptr);
    EXPECT_EQ(chestSpawner->TreasureChestPrefabName, "TreasureChest");
    chestSpawner->OnSpawn();
    auto* chest = dynamic_cast<TreasureChestPrefab*>(chestSpawner->Container());
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(chest->IsLock());

    tw::GameObject* group = PlaceTemplate(kIslandSpawnerTemplateNames[3], {0.0f, 0.5f, 0.0f});
    ASSERT_NE(group, nullptr);
    auto* prefab = group->GetComponent<GeneratorPrefab>();
    ASSERT_NE(prefab, nullptr);
    tw::Random::InitState(3);
    prefab->OnSpawn();
    // The array counts members whether or not the draw turned them on, so it stays at 4 for any
    // seed.
    EXPECT_EQ(prefab->IObjectGeneratorArray.size(), 4u) << "three resource spawners and a pack";
}

// What each spawner template places, with the layer it must be on: chests where the pick-up
// button looks, resources where swings and the pick-up button look, monsters where aim
// and hits look.
TEST_F(IslandSpawnerTest, EachSpawnerTemplatePlacesOnTheLayersThePlayerReaches) {
    struct Placed {
        std::string what;
        const tw::GameObject* object;
    };
    // A null object reads as "none", which matches neither expected layer, so a spawner that
    // placed nothing fails the check instead of crashing it.
    const auto layer = [](const tw::GameObject* rGo) {
        return rGo != nullptr ? tw::LayerMask::LayerToName(rGo->GetLayer()) : std::string("none");
    };
    tw::Random::InitState(3);
    for (const char* name : kIslandSpawnerTemplateNames) {
        tw::GameObject* go = PlaceTemplate(name, {0.0f, 0.5f, 0.0f});
        ASSERT_NE(go, nullptr) << name;
        // A group has to start its members itself, so it is tried first; a lone spawner is started
        // through the general prefab type.
        if (auto* group = go->GetComponent<GeneratorPrefab>()) {
            group->ActiveMinCount = group->ActiveMaxCount = 100;  // every member on
            group->OnSpawn();
        } else if (auto* spawnable = go->GetComponent<Skerrow::GameObjectPrefab>()) {
            spawnable->OnSpawn();
        }
        std::vector<Placed> placed;
        for (auto* spawner : go->GetComponentsInChildren<MonsterGeneratorBase>()) {
            // Called directly because some templates hold their pack until the player enters, and
            // OnSpawn alone would leave nothing to look at.
            spawner->SpawnMonster();
            for (CharacterMonster* monster : spawner->Monsters())
                placed.push_back({"Monster", monster->GetGameObject()});
        }
        for (auto* chest : go->GetComponentsInChildren<TreasureChestGenerator>())
            placed.push_back({"Chest", chest->Container() ? chest->Container()->GO() : nullptr});
        for (auto* resource : go->GetComponentsInChildren<ObjectGenerator>())
            placed.push_back(
                {"Resource", resource->Container() ? resource->Container()->GO() : nullptr});
        // Without this, a template that placed nothing would pass, since the loop below would have
        // nothing to check.
        EXPECT_FALSE(placed.empty()) << name;
        for (const Placed& p : placed)
            EXPECT_EQ(layer(p.object), p.what == "Monster" ? "Monster" : "Island")
                << name << ": " << p.what;
    }
}

TEST_F(IslandSpawnerTest, TheGroupsPackIsOnWhicheverResourcesTheDrawTurnsOn) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        tw::GameObject* go = PlaceTemplate(kIslandSpawnerTemplateNames[3], {0.0f, 0.5f, 0.0f});
        ASSERT_NE(go, nullptr);
        // Seeded after the copy is made, so the draw in OnSpawn starts from the same state for a
        // given seed.
        tw::Random::InitState(seed);
        go->GetComponent<GeneratorPrefab>()->OnSpawn();
        // Passing true also searches inactive children, so a pack that was switched off is still
        // found and fails on its active state, not on a null pointer.
        auto* pack = go->GetComponentInChildren<MonsterGenerator>(true);
        ASSERT_NE(pack, nullptr);
        EXPECT_TRUE(pack->GetGameObject()->ActiveSelf()) << "seed " << seed;
        EXPECT_GE(pack->LiveMonsterCount(), 2u) << "seed " << seed;
        // Here inactive children are left out, so the size is the number of resource spawners the
        // draw turned on: 2 or 3 of the 3.
        const size_t resources = go->GetComponentsInChildren<ObjectGenerator>().size();
        EXPECT_GE(resources, 2u) << "seed " << seed;
        EXPECT_LE(resources, 3u) << "seed " << seed;
    }
}

}  // namespace
}  // namespace Game::Tidewend
