#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/IslandState.h"
#include "app/SharkState.h"
#include "app/WorldState.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/characters/CharacterMonster.h"
#include "game/characters/CharacterPlayer.h"
#include "game/characters/CharacterShark.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/GameSetting.h"
#include "game/data/SharkSetting.h"
#include "game/objects/TreasureChestPrefab.h"
#include "game/world/IslandPrefab.h"
#include "game/world/MWorld.h"
#include "game/world/MonsterGenerator.h"
#include "game/world/SharkManager.h"
#include "game/world/ShipControl.h"
#include "game/world/TreasureChestGenerator.h"
#include "game/world/WorldControl.h"
#include "tests/app/GameRunTest.h"

namespace Game::Tidewend {
namespace {

using tw::Vector3;

constexpr double kDt = 0.02;

// Passes the engine's draws through and notes each unit draw with the ship's place and
// the wind at that moment, so that a frame's placement can be replayed afterwards.
class NotingRandom final : public tw::RandomSource {
  public:
    struct Unit {
        float Value;
        Vector3 Ship;
        Vector3 Wind;
    };
    NotingRandom() : mPrevious(tw::Random::GetSource()) { tw::Random::SetSource(this); }
    ~NotingRandom() override { tw::Random::SetSource(mPrevious); }
    NotingRandom(const NotingRandom&) = delete;
    NotingRandom& operator=(const NotingRandom&) = delete;

    uint32_t NextUInt() override { return mPrevious->NextUInt(); }
    float NextUnit() override {
        const float value = mPrevious->NextUnit();
        const MWorld* world = MWorld::GInstance.Get();
        Units.push_back({value, world != nullptr ? world->ShipPosition : Vector3(),
                         world != nullptr ? world->WindDirection : Vector3()});
        return value;
    }

    std::vector<Unit> Units;

  private:
    tw::RandomSource* mPrevious;
};

float Lerp(float fMin, float fMax, float t) {
    return fMin * (1.0f - t) + fMax * t;
}

// A save whose tutorial is complete, in the game scene; islands come from the authored
// types and settings.
class IslandArrivalTest : public GameRunTest {
  protected:
    void SetUp() override {
        GameRunTest::SetUp();
        resources.Write("MPlayer.json",
                        R"({"$type":"Game.Tidewend.MPlayer","SelectBuildingItem":40001,)"
                        R"("FirstRunGame":true,"Quality":1,"GuideStep":4})");
        options.headless = true;
        Start();
        Enter();
        ASSERT_EQ(app->Run(5), 5);
        control = tw::SceneManager::FindObjectOfType<WorldControl>();
        ASSERT_NE(control, nullptr);
    }
    void TearDown() override {
        noting.reset();
        GameRunTest::TearDown();
    }

    static MWorld& World() { return *MWorld::GInstance.Get(); }
    static double Now() { return tw::Time::GameTimeAsDouble(); }
    CharacterPlayer& Player() const { return *World().CPlayer.Get(); }

    // Frames until an island is there; each frame's unit draws are kept until the next.
    IslandPrefab* RunUntilAnIslandComes(double rSeconds) {
        noting = std::make_unique<NotingRandom>();
        const double end = Now() + rSeconds;
        while (control->CurrentIslandPrefab() == nullptr && Now() < end) {
            noting->Units.clear();
            app->Run(1);
        }
        return control->CurrentIslandPrefab();
    }
    static int Tiles(const IslandPrefab& rIsland) {
        const tw::Transform* self = rIsland.GetTransform();
        for (int i = 0; i < self->ChildCount(); ++i) {
            if (self->GetChild(i)->GetGameObject()->GetName() == "NavMesh")
                return self->GetChild(i)->ChildCount();
        }
        return 0;
    }
    // Until its last navigation tile is there, and a second more for its build and pause.
    bool RunUntilTheIslandIsBuilt(IslandPrefab& rIsland, double rSeconds) {
        const double end = Now() + rSeconds;
        auto rows = [&] { return IslandPrefab::NavMeshRows(rIsland.Size(), rIsland.NavMeshSize); };
        while (Now() < end && (rIsland.Size() <= 0.0f || Tiles(rIsland) < rows() * rows()))
            app->Run(1);
        app->Run(static_cast<int>(1.0 / kDt));
        return rIsland.Size() > 0.0f && Tiles(rIsland) == rows() * rows();
    }
    // The pack guarding a locked chest, or null.
    static MonsterGenerator* GuardedPack(IslandPrefab& rIsland) {
        for (MonsterGenerator* pack :
             rIsland.GetGameObject()->GetComponentsInChildren<MonsterGenerator>()) {
            for (const auto& member : pack->Group) {
                const TreasureChestGenerator* spawner = member.Get();
                const auto* chest = spawner != nullptr
                                        ? dynamic_cast<TreasureChestPrefab*>(spawner->Container())
                                        : nullptr;
                if (pack->IsTrigger && chest != nullptr && chest->IsLock())
                    return pack;
            }
        }
        return nullptr;
    }
    static TreasureChestPrefab* ChestOf(MonsterGenerator& rPack) {
        TreasureChestGenerator* spawner = rPack.Group.empty() ? nullptr : rPack.Group[0].Get();
        return spawner != nullptr ? dynamic_cast<TreasureChestPrefab*>(spawner->Container())
                                  : nullptr;
    }
    // The island's ground collider under a body's pivot, which rests a little above it.
    static void ExpectOnTheGround(const Vector3& rFeet) {
        tw::RaycastHit hit;
        ASSERT_TRUE(tw::Physics::Raycast(rFeet + Vector3(0, 5, 0), Vector3::Down(), hit, 20.0f,
                                         tw::LayerMask::GetMask({"IslandCollider"})))
            << "over the island's ground";
        // A body on a slope, or one walking, rests its pivot up to a metre over the ground
        // straight below it; one falling or left in the air is metres off.
        EXPECT_NEAR(hit.point.y, rFeet.y, 1.0f) << "standing on it";
        EXPECT_GT(rFeet.y, 0.5f) << "above the sea";
    }
    // The ship put fDistance from the island, away along the wind.
    void ShipAt(const IslandPrefab& rIsland, float fDistance) {
        Vector3 away = World().WindDirection;
        away.y = 0.0f;
        const Vector3 target =
            rIsland.GetTransform()->GetPosition() - away.Normalized() * fDistance;
        World().CShip->GetTransform()->SetPosition({target.x, 0.0f, target.z});
    }

    WorldControl* control = nullptr;
    std::unique_ptr<NotingRandom> noting;
};

TEST_F(IslandArrivalTest, AnIslandArrivesWhereItsDrawsPutItIsGuardedAndLeavesAt800Metres) {
    const float due = control->NextSpawnIslandTime();
    EXPECT_GE(due, 60.0f + 120.0f) << "the first island waits 120 s more";
    EXPECT_LE(due, 300.0f + 120.0f + 0.2f);
    IslandPrefab* island = RunUntilAnIslandComes(430.0);
    ASSERT_NE(island, nullptr) << "no island by 430 s";
    EXPECT_GE(Now(), due);
    EXPECT_LT(Now(), due + kDt + 1e-4) << "the first frame past the timer";

    // The placement: ship + wind x chunk size x f, plus the side axis turned by a, at d.
    const GameSetting& setting = *GameSetting::Instance();
    ASSERT_TRUE(setting.Island && setting.WorldChunk);
    const IslandSetting& rules = *setting.Island;
    const auto chunk = static_cast<float>(setting.WorldChunk->Size);
    const Vector3 placed = island->GetTransform()->GetLocalPosition();
    int matches = 0;
    for (size_t i = 0; i + 4 <= noting->Units.size(); ++i) {
        const auto& u = noting->Units;
        const Vector3 wind = u[i].Wind.Magnitude() <= 1e-5f ? Vector3() : u[i].Wind.Normalized();
        const float f = Lerp(rules.ForwardChunkNumMin, rules.ForwardChunkNumMax, u[i].Value);
        const float a = Lerp(-rules.OffsetAngleMax, rules.OffsetAngleMax, u[i + 1].Value);
        const Vector3 side = u[i + 2].Value >= 0.5f ? Vector3(-1, 0, 0) : Vector3(1, 0, 0);
        const float d = Lerp(rules.OffsetDistanceMin, rules.OffsetDistanceMax, u[i + 3].Value);
        const Vector3 expect = u[i].Ship + wind * (chunk * f) +
                               tw::Quaternion::AngleAxis(a, Vector3::Up()) * (side * d);
        matches += (expect - placed).Magnitude() < 1e-3f ? 1 : 0;
    }
    EXPECT_EQ(matches, 1) << "at " << placed.x << " " << placed.z << " from "
                          << noting->Units.size() << " unit draws";
    noting.reset();
    const float ahead = (placed - World().ShipPosition).Magnitude();
    EXPECT_GE(ahead, 300.0f - 1.0f);
    EXPECT_LE(ahead, 400.0f + 120.0f);

    ASSERT_TRUE(RunUntilTheIslandIsBuilt(*island, 60.0)) << "all navigation tiles";
    const tw::JsonValue world = WorldState::Collect();
    EXPECT_EQ(world.Find("Island")->Find("Type")->GetString(), "Grassland") << "the first entry";
    EXPECT_EQ(island->ForceStyleIndex, 1);

    // Its monsters stand on its ground, within its size of its middle.
    const tw::JsonValue section = IslandState::Collect();
    ASSERT_FALSE(section.IsNull());
    EXPECT_FALSE(section.Find("Resources")->Items().empty()) << "resource objects";
    const auto monsters = section.Find("Monsters")->Items();
    ASSERT_FALSE(monsters.empty()) << "the roaming pack spawns at once";
    const Vector3 middle = island->GetTransform()->GetPosition();
    for (const tw::JsonValue& monster : monsters) {
        const tw::JsonValue& at = *monster.Find("Position");
        const Vector3 feet(static_cast<float>(at.Find("x")->GetDouble()),
                           static_cast<float>(at.Find("y")->GetDouble()),
                           static_cast<float>(at.Find("z")->GetDouble()));
        ExpectOnTheGround(feet);
        const Vector3 flat(feet.x - middle.x, 0.0f, feet.z - middle.z);
        EXPECT_LE(flat.Magnitude(), island->Size() * 0.5f);
    }

    // The guarded chest: locked until its pack, woken by the player, is dead.
    MonsterGenerator* pack = GuardedPack(*island);
    ASSERT_NE(pack, nullptr) << "a guarded chest on every island";
    TreasureChestPrefab* chest = ChestOf(*pack);
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(pack->SpawnedMonster()) << "it waits for the player";
    Player().GetTransform()->SetPosition(pack->GetTransform()->GetPosition() + Vector3(0, 1, 0));
    for (int i = 0; i < 25 && !pack->SpawnedMonster(); ++i)
        app->Run(1);
    ASSERT_TRUE(pack->SpawnedMonster()) << "the player stepped into its trigger";
    const std::vector<CharacterMonster*> guards = pack->Monsters();
    ASSERT_GE(guards.size(), 3u);
    for (CharacterMonster* guard : guards)
        ExpectOnTheGround(guard->GetTransform()->GetPosition());  // set there, not dropped
    DestructiblePlayerComponent* killer = World().CPlayerDestructible.Get();
    ASSERT_NE(killer, nullptr);
    for (CharacterMonster* guard : guards) {
        EXPECT_TRUE(chest->IsLock()) << "while a guard lives";
        guard->GetComponent<DestructibleMonsterComponent>()->OnAttackHit(*killer, 1'000'000);
        app->Run(1);
    }
    EXPECT_EQ(pack->LiveMonsterCount(), 0u);
    EXPECT_FALSE(chest->IsLock()) << "the last guard's death unlocked it";
    bool dumped = false;
    const tw::JsonValue after = IslandState::Collect();
    for (const tw::JsonValue& entry : after.Find("Chests")->Items())
        dumped |= entry.Find("Guarded")->GetBool() && !entry.Find("Locked")->GetBool();
    EXPECT_TRUE(dumped) << "the dump shows the guarded chest unlocked";

    // 799 m away it stays; at 800 m it is gone and the timer is drawn anew.
    const tw::Ref<IslandPrefab> handle(island);
    Player().GetTransform()->SetPosition(World().ShipPosition + Vector3(0, 6, 0));
    ShipAt(*island, 799.0f);
    app->Run(1);
    ASSERT_EQ(control->CurrentIslandPrefab(), island);
    ShipAt(*island, 800.5f);
    app->Run(2);
    EXPECT_EQ(control->CurrentIslandPrefab(), nullptr);
    EXPECT_EQ(handle.Get(), nullptr) << "destroyed, not pooled";
    EXPECT_GE(control->NextSpawnIslandTime(), Now() + 60.0f - 0.1f);
    EXPECT_LE(control->NextSpawnIslandTime(), Now() + 300.0f + 0.1f) << "no 120 s any more";
    EXPECT_TRUE(IslandState::Collect().IsNull());
}

// The shark beside a real island, on the run's fixed-step clock: within half the island's
// size + 5 there is none, and the swim and death timelines hold just outside it.
TEST_F(IslandArrivalTest, BesideTheIslandTheSharkKeepsAwayAndItsTimelinesHoldJustOutside) {
    IslandPrefab* island = RunUntilAnIslandComes(430.0);
    ASSERT_NE(island, nullptr);
    noting.reset();
    ASSERT_TRUE(RunUntilTheIslandIsBuilt(*island, 60.0));
    ASSERT_TRUE(Player().InShip()) << "aboard since the start";

    SharkManager& manager = *World().GetSharkManager();
    constexpr float kShipPause = 2.0f;
    constexpr float kSwim = 3.0f;
    auto setting = std::make_shared<SharkSetting>(*GameSetting::Instance()->Shark);
    setting->AttackBuildingRange = {kShipPause, kShipPause};
    setting->AttackPlayerSleepTime = kSwim;
    manager.Initialize(setting);
    const auto mode = [&] { return SharkState::Collect().Find("Mode")->GetString(); };
    const auto runFor = [&](double rSeconds) {
        app->Run(static_cast<int>(std::lround(rSeconds / kDt)));
    };

    // The ship's shark first.
    runFor(kShipPause + 0.1);
    CharacterShark* shark = manager.Shark();
    ASSERT_NE(shark, nullptr);
    EXPECT_EQ(mode(), "building");

    // Open water on the ship's side of the island, just inside and just outside its range.
    Vector3 toShip = World().ShipPosition - island->GetTransform()->GetPosition();
    toShip.y = 0.0f;
    const Vector3 middle = island->GetTransform()->GetPosition();
    const float range = island->Size() * 0.5f + 5.0f;
    const Vector3 inside = middle + toShip.Normalized() * (range - 2.0f);
    const Vector3 outside = middle + toShip.Normalized() * (range + 3.0f);
    const auto swimAt = [&](const Vector3& rAt) {
        Player().GetTransform()->SetPosition({rAt.x, 0.0f, rAt.z});
        // The player looks at the ground under him every few frames.
        app->Run(1);
        for (int i = 0; i < 10 && !Player().InWater(); ++i)
            app->Run(1);
    };

    // A swimmer past the sleep time turns the ship's shark; no second one comes.
    swimAt(outside);
    ASSERT_TRUE(Player().InWater());
    const float dive = manager.LastPlayerDropSeaTime();
    EXPECT_GT(dive, 0.0f);
    runFor(kSwim - 0.1);
    EXPECT_EQ(mode(), "building") << "not before the sleep time";
    runFor(0.2);
    EXPECT_EQ(manager.Shark(), shark);
    EXPECT_EQ(mode(), "player");
    EXPECT_EQ(tw::SceneManager::FindObjectsOfType<CharacterShark>().size(), 1u);

    // Within range it goes at once, the ship sails again, and none comes while he stays.
    swimAt(inside);
    EXPECT_EQ(manager.Shark(), nullptr);
    EXPECT_EQ(manager.LastDiedTime(), -1.0f);
    EXPECT_FALSE(World().CShip->SharkDrop);
    EXPECT_EQ(mode(), "none");
    for (int i = 0; i < static_cast<int>(2.0 * kSwim / kDt); ++i) {
        app->Run(1);
        ASSERT_EQ(manager.Shark(), nullptr) << "at " << Now();
    }
    // Near the island the water time is neither stamped nor reset: the stay out there still
    // counts, so leaving the range brings the shark at once.
    EXPECT_FLOAT_EQ(manager.LastPlayerDropSeaTime(), dive);
    swimAt(outside);
    EXPECT_NE(manager.Shark(), nullptr);
    EXPECT_EQ(mode(), "player");

    // A killed shark stays for more than the delay after its death was seen.
    shark = manager.Shark();
    shark->GetComponent<DestructibleMonsterComponent>()->SetHealth(0);
    app->Run(1);
    const float seen = tw::Time::GameTime();
    EXPECT_FLOAT_EQ(manager.LastDiedTime(), seen);
    EXPECT_EQ(mode(), "dead");
    const float despawn = GameSetting::Instance()->MonsterDiedToDestroyTime;
    runFor(despawn - 0.1);
    EXPECT_EQ(manager.Shark(), shark) << "not before more than the delay";
    while (manager.Shark() == shark && Now() < seen + despawn + 1.0)
        app->Run(1);
    EXPECT_GT(tw::Time::GameTime() - seen, despawn);
    EXPECT_LE(tw::Time::GameTime() - seen, despawn + kDt + 1e-3);
    EXPECT_EQ(manager.Shark(), nullptr);
    EXPECT_EQ(manager.LastDiedTime(), -1.0f);
    EXPECT_NEAR(manager.LastAttackBuildingTime(), tw::Time::GameTime() + kShipPause, 1e-3f)
        << "the next ship attack is drawn from that moment";

    // The swimmer's next shark, killed, then the island's range: its death is forgotten.
    app->Run(1);
    shark = manager.Shark();
    ASSERT_NE(shark, nullptr) << "the stay still counts";
    shark->GetComponent<DestructibleMonsterComponent>()->SetHealth(0);
    app->Run(1);
    EXPECT_GT(manager.LastDiedTime(), 0.0f);
    swimAt(inside);
    EXPECT_EQ(manager.Shark(), nullptr);
    EXPECT_EQ(manager.LastDiedTime(), -1.0f);

    // The swimmer leaves the water for the ship: a new stay counts from zero.
    Player().GetTransform()->SetPosition(World().ShipPosition + Vector3(0, 2, 0));
    for (int i = 0; i < 100 && !Player().InShip(); ++i)
        app->Run(1);
    ASSERT_TRUE(Player().InShip());
    EXPECT_EQ(manager.LastPlayerDropSeaTime(), 0.0f);
}

}  // namespace
}  // namespace Game::Tidewend
