#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Light.h"
#include "engine/render/ProceduralSky.h"
#include "engine/render/WaterSurface.h"
#include "game/building/Building.h"
#include "game/building/BuildingRegistration.h"
#include "game/data/FloatingSetting.h"
#include "game/data/Vector3Int.h"
#include "game/data/WorldChunkSetting.h"
#include "game/hub/IBuildingModel.h"
#include "game/hub/IGuide.h"
#include "game/items/Item.h"
#include "game/pool/PrefabMap.h"
#include "game/ui/UIRegistration.h"
#include "game/world/Island.h"
#include "game/world/IslandPrefab.h"
#include "game/world/SharkManager.h"
#include "game/world/ShipControl.h"
#include "game/world/WeatherControlV1.h"
#include "game/world/WorldControl.h"
#include "tests/game/characters/PlayerControllerTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Vector3;

// A ship's grid that answers one height index for every position.
class GridModel final : public IBuildingModel {
  public:
    // The factory hands out one static instance, so tests steer the answers through these static
    // fields. They outlive a test, which is why SetUp clears them.
    static inline std::optional<int32_t> Height;
    static inline bool Anchor = false;
    static inline tw::Ref<Building> Hit;
    static inline std::optional<int32_t> StateItem;
    static IBuildingModel* Get() {
        static GridModel model;
        return &model;
    }
    bool IsContainInStorage(int32_t) const override { return false; }
    std::optional<std::vector<Item>> GetCreateCraftRequire(int32_t) const override {
        return std::nullopt;
    }
    bool GetContainBuildingAnchor() const override { return Anchor; }
    // The ray is ignored: whatever the player looks at, the aimed building is the one put in Hit.
    tw::Ref<Building> GetBuildingByRay(const tw::Ray&) override { return Hit; }
    std::optional<int32_t> GetBuildingStateItemId(const tw::Ref<Building>&) const override {
        return StateItem;
    }
    std::optional<std::array<int32_t, 3>> WorldPositionToGPosition(
        const tw::Vector3&) const override {
        if (!Height)
            return std::nullopt;
        // The height is the middle index of the three; the other two stay 0 because these tests
        // vary the height only.
        return std::array<int32_t, 3>{0, *Height, 0};
    }
};

// Counts the world's calls into the guide.
class CountingGuide final : public IGuide {
  public:
    // Static for the same reason as the fields of GridModel, and put back to false and 0 by SetUp
    // before each test.
    static inline bool Started = false;
    static inline int Updates = 0;
    static IGuide* Get() {
        static CountingGuide guide;
        return &guide;
    }
    bool IsStart() const override { return Started; }
    bool IsAllCompleted() const override { return false; }
    void Update() override { ++Updates; }
};

class MWorldShipTest : public PlayerControllerTest {
  protected:
    void SetUp() override {
        PlayerControllerTest::SetUp();
        GridModel::Height.reset();
        GridModel::Anchor = false;
        GridModel::Hit = {};
        GridModel::StateItem.reset();
        // Installed after the base set-up and taken out again in TearDown, so later tests meet the
        // regular building model.
        IBuildingModel::SetFactory(&GridModel::Get);
        CountingGuide::Started = false;
        CountingGuide::Updates = 0;
        // No shark comes for the ship during these tests.
        auto calm = std::make_shared<SharkSetting>();
        // Both ends of the range are a million seconds, so whichever value is drawn, the first
        // attack lies far beyond the time these tests run.
        calm->AttackBuildingRange = {1e6f, 1e6f};
        World().GetSharkManager()->Initialize(calm);
    }
    void TearDown() override {
        // The folders install their own accesses again.
        RegisterBuildingTypes();
        RegisterUITypes();
        PlayerControllerTest::TearDown();
    }

    // A world controller holding an island of the given size at (100, 0, 0).
    WorldControl& Controller(std::optional<int32_t> nIslandSize) {
        auto* control = tw::GameObject::Create("World")->AddComponent<WorldControl>();
        // No value builds a controller without an island, 0 builds an island whose size is never
        // set, and a positive number sets that size.
        if (nIslandSize) {
            tw::GameObject* go = tw::GameObject::Create("Island");
            go->GetTransform()->SetPosition({100.0f, 0.0f, 0.0f});
            auto* island = go->AddComponent<IslandPrefab>();
            if (*nIslandSize > 0)
                island->SetGeneratedSize(*nIslandSize);
            control->SetIsland(island);
        }
        // Registering by hand makes the controller known at once. Its own start registers it a
        // second time if a frame runs later.
        World().OnSpwanWorld(control);
        return *control;
    }

    // A ship whose single piece is a 10 m floor with its top at y = 0.5.
    ShipControl& Ship(const Vector3& rAt) {
        // The ship comes back unregistered. A test either calls OnSpawnShip itself or lets a frame
        // run the ship's start, which does the same and moves it to the saved position.
        tw::GameObject* go = tw::GameObject::Create("Ship");
        go->GetTransform()->SetPosition(rAt);
        tw::GameObject* root = tw::GameObject::Create("BuildingRoot", go->GetTransform());
        auto* ship = go->AddComponent<ShipControl>();
        ship->BuildingRoot = tw::Ref<tw::Transform>(root->GetTransform());
        Ground("Piece", "ShipBuilding", rAt.x, rAt.z, 0.5f, {10.0f, 1.0f, 10.0f},
               root->GetTransform());
        return *ship;
    }
};

TEST_F(MWorldShipTest, IslandRangesUseHalfTheSizeForThePlayerAndTheWholeSizeForTheShip) {
    struct Case {
        const char* name;
        std::optional<int32_t> size;  // none: no island; 0: never generated (size 1)
        float playerX, shipX;
        bool playerIn, shipIn;
    };
    // The island is at x = 100 and both ranges add 5 and include their edge. For size 20 the
    // player's reach is 20 / 2 + 5 = 15, so 85 is inside and 84.9 is not; the ship's is 20 + 5 =
    // 25, so 75 is inside and 74.9 is not. For size 1 they are 5.5 and 6, which gives 94.5 and 94.
    const Case cases[] = {
        {"no island", std::nullopt, 100.0f, 100.0f, false, false},
        {"on the edges", 20, 85.0f, 75.0f, true, true},
        {"just outside", 20, 84.9f, 74.9f, false, false},
        {"half the size is not the ship's", 20, 80.0f, 80.0f, false, true},
        {"an island not generated counts as size 1", 0, 94.5f, 94.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldControl& control = Controller(c.size);
        // Both positions are written straight into the world, with no frame in between that could
        // replace the player's by that of a live object.
        World().PlayerPosition = Vector3(c.playerX, 0.0f, 0.0f);
        World().ShipPosition = Vector3(c.shipX, 0.0f, 0.0f);
        EXPECT_EQ(World().PlayerInIslandRange(), c.playerIn);
        EXPECT_EQ(World().ShipInIslandRange(), c.shipIn);
        tw::Object::DestroyImmediate(control.GetGameObject());
    }
}

TEST_F(MWorldShipTest, GoingHomeNeedsAPlayerOffTheShipAtLeastTheDistanceAwayIn3D) {
    EXPECT_FALSE(World().CanUseBackHome()) << "no player";
    // The same area name is expected with no player at all and with a player who is not on an
    // island.
    EXPECT_EQ(World().InAreaName(), "无尽之海");
    Spawn();
    player->Gravity = 0.0f;
    EXPECT_EQ(World().InAreaName(), "无尽之海") << "a player off any island";
    World().ShipPosition = Vector3(2.0f, 0.0f, 2.0f);
    struct Case {
        Vector3 player;
        bool allowed;
    };
    // With the ship at (2, 0, 2) the limit is 6 m, inclusive. Straight above it, 5.9 fails and 6.0
    // passes. At (6, 0, 6) the distance is sqrt(32), about 5.66, and fails; raising the player by
    // 3 makes it sqrt(41), about 6.40, which passes, so height counts.
    for (const Case& c :
         {Case{Vector3(2.0f, 5.9f, 2.0f), false}, Case{Vector3(2.0f, 6.0f, 2.0f), true},
          Case{Vector3(6.0f, 0.0f, 6.0f), false}, Case{Vector3(6.0f, 3.0f, 6.0f), true}}) {
        // The world's copy is set instead of the transform, and no frame may run before the check,
        // since it would copy the transform's position over this one.
        World().PlayerPosition = c.player;
        EXPECT_EQ(World().CanUseBackHome(), c.allowed) << c.player.y;
    }
    // Going home detaches the player from any parent and puts it 6 m above the ship. No frame
    // follows, so the position can be compared exactly.
    World().DoBackHome();
    EXPECT_EQ(player->GetTransform()->GetParent(), nullptr);
    EXPECT_EQ(player->GetTransform()->GetPosition(), Vector3(2.0f, 6.0f, 2.0f));
}

TEST_F(MWorldShipTest, TheWindDriftTakesTheDirectionAsItIs) {
    World().WindDirection = Vector3(0.0f, 0.0f, 2.0f);
    World().WindSpeed = 1.5f;
    Frame(0.1);
    const Vector3 drift = World().WindMovment();
    // Direction times speed times frame time: 2 x 1.5 x 0.1 = 0.3. A direction scaled to length 1
    // first would give 0.15.
    EXPECT_FLOAT_EQ(drift.z, 0.3f);
    EXPECT_EQ(drift.x, 0.0f);
}

TEST_F(MWorldShipTest, AnOarStrokeNeedsAShipAPlayerAboardAndACellFromMinusTwoToThree) {
    Spawn();
    // A quarter turn points the player's forward along +x, so a push along the world's own +z
    // would be noticed.
    player->GetTransform()->SetRotation(tw::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    ShipControl& ship = Ship(Vector3());
    GridModel::Height = 0;
    World().DoShipMoveDirection(2.0f);
    EXPECT_EQ(ship.MoveDirectionTime, 0.0f) << "no ship registered";
    World().OnSpawnShip(&ship);
    // The floor's top is at y = 0.5. The frame after this lets the player find it, which InShip
    // depends on.
    PlaceOn(0.0f, 0.5f, 0.0f);
    Frame(kFrame);
    ASSERT_TRUE(player->InShip());
    struct Case {
        std::optional<int32_t> height;
        bool pushed;
    };
    for (const Case& c : {Case{std::nullopt, false}, Case{-3, false}, Case{-2, true}, Case{3, true},
                          Case{4, false}}) {
        // 99 only labels the case without a height in the trace output; it is never given to the
        // grid.
        SCOPED_TRACE(c.height.value_or(99));
        // Clearing time and direction first keeps a push from the previous case from counting for
        // this one.
        ship.MoveDirectionTime = 0.0f;
        ship.ResetMoveDirection();
        GridModel::Height = c.height;
        World().DoShipMoveDirection(2.0f);
        EXPECT_EQ(ship.MoveDirectionTime > 0.0f, c.pushed);
        if (c.pushed) {
            const Vector3 forward = player->GetTransform()->Forward();
            EXPECT_EQ(ship.MoveDirection, forward);
            EXPECT_NEAR(forward.x, 1.0f, 1e-5f) << "along the player's forward";
            // The field holds the moment at which the push ends, not its length: the current time
            // plus the 2 seconds asked for.
            EXPECT_FLOAT_EQ(ship.MoveDirectionTime, tw::Time::GameTime() + 2.0f);
        }
    }
    // The height index is made valid again, so the refusal below can only come from the player
    // being off the ship. The floor reaches 5 m from the ship's centre, and the player is put 30 m
    // away on both axes.
    GridModel::Height = 0;
    ship.MoveDirectionTime = 0.0f;
    PlaceOn(30.0f, -50.0f, 30.0f);
    Frame(kFrame);
    ASSERT_FALSE(player->InShip());
    World().DoShipMoveDirection(2.0f);
    EXPECT_EQ(ship.MoveDirectionTime, 0.0f) << "the player is not aboard";
}

TEST_F(MWorldShipTest, AShipRegistersAtTheSavedPlaceAndWeighsAnchorOnlyWithoutAnAnchorPiece) {
    for (bool anchor : {false, true}) {
        SCOPED_TRACE(anchor ? "with an anchor piece" : "without one");
        GridModel::Anchor = anchor;
        World().ShipPosition = Vector3(7.0f, 0.0f, -3.0f);
        // Starting from a stopped ship shows what registration does: without an anchor piece it
        // clears the flag, with one it leaves the ship stopped.
        World().ShipStop = true;
        ShipControl& ship = Ship(Vector3());
        // The ship was built at the origin, and registering moves it to the saved position. Data
        // flows from the world to the ship here, and the other way on later frames.
        World().OnSpawnShip(&ship);
        EXPECT_EQ(World().CShip.Get(), &ship);
        EXPECT_EQ(ship.GetTransform()->GetPosition(), Vector3(7.0f, 0.0f, -3.0f));
        EXPECT_EQ(World().ShipStop, anchor);
        EXPECT_EQ(World().ShipCanMove(), !anchor);
        World().DoShipSwitchStartOrStop();
        EXPECT_EQ(World().ShipStop, !anchor);
        // Null unregisters the ship before its object is destroyed, so the second pass starts
        // without one.
        World().OnSpawnShip(nullptr);
        tw::Object::DestroyImmediate(ship.GetGameObject());
    }
}

TEST_F(MWorldShipTest, EveryFrameTheShipsPlaceIsSavedAndTheDayTimeRidesAlongWithAController) {
    ShipControl& ship = Ship(Vector3());
    World().OnSpawnShip(&ship);
    // This frame runs the ship's start, which puts the ship at the saved position. Moving it any
    // earlier would be undone.
    Frame(kFrame);
    ship.GetTransform()->SetPosition({4.0f, 1.0f, 0.0f});
    // The modules are stepped directly instead of through Frame, so the place just set is compared
    // as it is.
    Skerrow::Module::Update();
    EXPECT_EQ(World().ShipPosition, Vector3(4.0f, 1.0f, 0.0f));
    EXPECT_TRUE(World().IsDirty());

    // Without a world controller the steps after the ship's are skipped.
    CountingGuide::Started = true;
    IGuide::SetFactory(&CountingGuide::Get);
    // The guide already reports itself as started, so a count of 0 here is due to the absent
    // controller alone.
    Frame(kFrame);
    EXPECT_EQ(CountingGuide::Updates, 0);

    World().DayTime = 15.0f;
    WorldControl& control = Controller(std::nullopt);
    auto* sky = tw::GameObject::Create("Sky")->AddComponent<tw::ProceduralSky>();
    // With its own progress switched off the sky keeps the time it is given, which allows
    // comparing exact hours.
    sky->SetProgressTime(false);
    control.SkyCycle = tw::Ref<tw::ProceduralSky>(sky);
    // Controller registered this object before it had a sky. Registering it again, now with one,
    // is what hands the saved 15.0 to the sky.
    World().OnSpwanWorld(&control);
    EXPECT_FLOAT_EQ(sky->GetDayTime(), 15.0f) << "the saved time restored";
    EXPECT_EQ(World().SkyCycle(), sky);
    Frame(kFrame);  // the controller's start registers it once more
    EXPECT_FLOAT_EQ(sky->GetDayTime(), 15.0f);
    EXPECT_EQ(CountingGuide::Updates, 1);
    // After registration the direction reverses: the sky leads, and each frame copies its time
    // back into the world to be saved.
    sky->SetDayTime(20.0f);
    Frame(kFrame);
    EXPECT_FLOAT_EQ(World().DayTime, 20.0f);
    EXPECT_EQ(CountingGuide::Updates, 2);
    CountingGuide::Started = false;
    Frame(kFrame);
    EXPECT_EQ(CountingGuide::Updates, 2) << "a guide not started is not stepped";
}

TEST_F(MWorldShipTest, ARestartBringsBackTheEightSavedMembersAndNothingElse) {
    MWorld& before = World();
    // The eight are wind direction, wind speed, island number, day time, tip index, the last
    // island's name, its count in a row and the ship's position.
    before.WindDirection = Vector3(1.0f, 0.0f, 0.0f);
    before.WindSpeed = 2.5f;
    before.IslandNum = 3;
    before.DayTime = 18.5f;
    before.GameTipIndex = 4;
    // Two spawns of the same type bring the count in a row to 2, so name and count can both be
    // recognised after the restart.
    before.OnNewIslandSpawn("Swamp");
    before.OnNewIslandSpawn("Swamp");
    // Steering on and input locked are the reverse of what a fresh module has, so getting the
    // defaults back shows that neither flag is stored.
    before.InControlShip = true;
    before.AllowControl = false;
    before.ShipStop = true;
    ShipControl& ship = Ship(Vector3());
    before.OnSpawnShip(&ship);
    Frame(kFrame);  // the ship's own start registers it again, at the place it had
    // Moved only after the frame above, as the ship's start would otherwise put it back.
    ship.GetTransform()->SetPosition({12.0f, 0.0f, 30.0f});
    // The ship marks the module changed; the write follows within the debounce.
    RunUntil(tw::Time::GameTimeAsDouble() + 1.5);
    // Makes sure that the write has happened; without it the checks after the restart would have
    // nothing to read from.
    ASSERT_FALSE(tw::PlayerPrefs::GetString("MWorld_Prefs", "").empty());
    tw::Object::DestroyImmediate(ship.GetGameObject());

    Restart();
    MWorld& after = World();
    EXPECT_EQ(after.WindDirection, Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(after.WindSpeed, 2.5f);
    EXPECT_EQ(after.IslandNum, 3);
    EXPECT_FLOAT_EQ(after.DayTime, 18.5f);
    EXPECT_EQ(after.GameTipIndex, 4);
    EXPECT_EQ(after.LastSpawnIslandName, "Swamp");
    EXPECT_EQ(after.LastSpawnIslandNum, 2);
    EXPECT_EQ(after.ShipPosition, Vector3(12.0f, 0.0f, 30.0f));
    EXPECT_FALSE(after.InControlShip);
    EXPECT_TRUE(after.AllowControl);
    EXPECT_FALSE(after.ShipStop);
    EXPECT_EQ(after.CShip.Get(), nullptr);
    // These two helpers are not part of the stored data and must exist again right after the
    // restart.
    EXPECT_NE(after.GetSharkManager(), nullptr);
    EXPECT_NE(after.GetWeatherControl(), nullptr);
    EXPECT_FLOAT_EQ(after.HighFrequencyDistance(), 10.0f);

    ShipControl& again = Ship(Vector3());
    // The restored position reaches a new ship object, built at the origin, and through it decides
    // where the next player lands.
    after.OnSpawnShip(&again);
    EXPECT_EQ(again.GetTransform()->GetPosition(), Vector3(12.0f, 0.0f, 30.0f));
    Spawn();
    EXPECT_EQ(player->GetTransform()->GetPosition().x, 12.0f);
    EXPECT_GT(player->GetTransform()->GetPosition().y, 5.0f) << "landed 6 m above the ship";
}

TEST_F(MWorldShipTest, TheSameIslandTypeIsRefusedAfterItsMostInARow) {
    MWorld& world = World();
    // True means refused. The limit used here is two in a row: Grass is still allowed after one
    // and refused after two. A Swamp in between replaces the name and sets the count back to 1, so
    // Grass is allowed again.
    EXPECT_FALSE(world.CheckIslandSpawnNum("Grass"));
    world.OnNewIslandSpawn("Grass");
    EXPECT_FALSE(world.CheckIslandSpawnNum("Grass"));
    world.OnNewIslandSpawn("Grass");
    EXPECT_TRUE(world.CheckIslandSpawnNum("Grass"));
    EXPECT_FALSE(world.CheckIslandSpawnNum("Swamp"));
    world.OnNewIslandSpawn("Swamp");
    EXPECT_FALSE(world.CheckIslandSpawnNum("Grass"));
    EXPECT_EQ(world.LastSpawnIslandNum, 1);
}

TEST_F(MWorldShipTest, TheWeatherFollowsThePlayerAndTheWorldController) {
    WeatherControlV1* weather = World().GetWeatherControl();
    ASSERT_NE(weather, nullptr);
    EXPECT_FALSE(World().ActiveRain());
    Spawn();
    EXPECT_EQ(weather->Player(), player);
    WorldControl& control = Controller(std::nullopt);
    EXPECT_EQ(weather->World(), &control);
    // Registering null is how a player leaves, and the weather must drop its pointer in the same
    // call.
    World().OnSpawnPlayer(nullptr);
    EXPECT_EQ(weather->Player(), nullptr) << "a going player leaves the weather too";
}

TEST_F(MWorldShipTest, TheWorldControllerStreamsTheChunksAroundTheShipAndHoldsTheWater) {
    world.Setting().WorldChunk = std::make_shared<WorldChunkSetting>();
    world.Setting().Floating = std::make_shared<FloatingSetting>();
    PrefabMap map;
    map.Initialize();
    // The instance reference points at a local map, so it has to be cleared before the test
    // returns; the controller is destroyed ahead of that.
    PrefabMap::GInstance = tw::Ref<PrefabMap>(&map);
    EXPECT_EQ(World().WorldWater(), nullptr) << "no world controller";
    auto* control = tw::GameObject::Create("World")->AddComponent<WorldControl>();
    auto* water = tw::GameObject::Create("Sea")->AddComponent<tw::WaterSurface>();
    control->Grid.Water = tw::Ref<tw::WaterSurface>(water);
    // 250 m along x lies in the chunk of index 1 (chunks of 200 m).
    World().ShipPosition = Vector3(250.0f, 0.0f, 0.0f);
    Frame(kFrame);
    EXPECT_EQ(World().CWorld.Get(), control) << "registered at its start";
    EXPECT_EQ(World().WorldWater(), water);
    // Nine chunks are the 3 x 3 block around index (1, 0, 0), so x runs from 0 to 2 and z from -1
    // to 1. The lookup of (2, 0, 1) below checks a corner of it.
    EXPECT_EQ(control->Grid.Chunks().size(), 9u);
    EXPECT_NE(control->Grid.FindChunk(Vector3Int(1, 0, 0)), nullptr);
    EXPECT_NE(control->Grid.FindChunk(Vector3Int(2, 0, 1)), nullptr);
    EXPECT_EQ(capture.Count(tw::LogLevel::Error), 0);
    tw::Object::DestroyImmediate(control->GetGameObject());
    PrefabMap::GInstance = {};
}

TEST_F(MWorldShipTest, AWorldControllerAwayFromTheOriginIsReportedAtItsStart) {
    tw::GameObject* go = tw::GameObject::Create("World");
    // An offset in height alone is enough to be reported, and the report comes with the start,
    // hence the frame before the count.
    go->GetTransform()->SetPosition({0.0f, 5.0f, 0.0f});
    go->AddComponent<WorldControl>();
    Frame(kFrame);
    EXPECT_EQ(capture.Count(tw::LogLevel::Error), 1);
}

TEST_F(MWorldShipTest, TheAimedBuildingIsKeptOnlyWhenItsStateIsKnownAndItsItemIsFunctional) {
    // Category 2 is the one that counts as functional here; the wood row gets 1 to serve as the
    // counterexample.
    world.Data().GetDataItemFromItemId(kPiece)->CraftType = 2;
    world.Data().GetDataItemFromItemId(kWood)->CraftType = 1;
    Spawn();
    player->Gravity = 0.0f;
    auto* building = tw::GameObject::Create("Storage")->AddComponent<Building>();
    struct Case {
        const char* name;
        bool hit;
        std::optional<int32_t> stateItem;
        bool kept;
    };
    // Each refused row breaks one condition: no building hit although a state is known, a hit
    // without a state, a row of another category, or an item id that has no row.
    const Case cases[] = {
        {"nothing aimed", false, kPiece, false},
        {"no state known", true, std::nullopt, false},
        {"an item of craft category 2", true, kPiece, true},
        {"an item of another category", true, kWood, false},
        {"an item without a row", true, 77777, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel::Hit = c.hit ? tw::Ref<Building>(building) : tw::Ref<Building>();
        GridModel::StateItem = c.stateItem;
        // The reference is filled in before every frame, so the refused cases prove that the frame
        // clears it and not merely that it was never set.
        World().RayBuilding = tw::Ref<Building>(building);
        Frame(kFrame);
        EXPECT_EQ(World().RayBuilding.Get() == building, c.kept);
    }
}

TEST_F(MWorldShipTest, AResumedPlayerComesBackAtTheShipWithFullHealthAndNothingHeld) {
    Spawn();
    player->Gravity = 0.0f;
    HoldTool();
    ASSERT_NE(Player().GetHoldSlot(), nullptr);
    World().CPlayerDestructible->SetHealth(5);
    World().ShipPosition = Vector3(3.0f, 0.0f, 4.0f);
    // Resuming puts the player exactly at the ship's position, unlike registering or going home,
    // which add 6 m. Health, the world's copy of the position and the held slot are all updated
    // within the call, with no frame needed.
    World().PlayerResume();
    EXPECT_EQ(World().CPlayerDestructible->GetHealth(), Player().Properties->HP);
    EXPECT_EQ(player->GetTransform()->GetPosition(), Vector3(3.0f, 0.0f, 4.0f)) << "no lift";
    EXPECT_EQ(World().PlayerPosition, Vector3(3.0f, 0.0f, 4.0f));
    EXPECT_EQ(Player().GetHoldSlot(), nullptr);
}

TEST_F(MWorldShipTest, TheControlTogglesResetThePlayersMoveDirection) {
    Spawn();
    struct Case {
        const char* name;
        bool startShip, startAllow;
        void (*toggle)(MWorld&);
        bool controlShip, allowControl;
    };
    // The refresh row changes neither flag, which shows that the move direction is cleared by the
    // call itself and not just as a result of a flag changing.
    const Case cases[] = {
        {"steer", false, true, [](MWorld& w) { w.SetControlShip(true); }, true, true},
        {"switch back", true, true, [](MWorld& w) { w.SwitchControlShip(); }, false, true},
        {"lock input", false, true, [](MWorld& w) { w.SwitchAllowControl(); }, false, false},
        {"unlock input", false, false, [](MWorld& w) { w.SwitchAllowControl(); }, false, true},
        {"refresh", false, true, [](MWorld& w) { w.RefreshControl(); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are first set to normal walking so that the move input is taken in, and only
        // then to the case's own start values. The assertion guards against a direction that was
        // zero all along.
        World().InControlShip = false;
        World().AllowControl = true;
        player->OnMove(tw::InputValue(tw::Vector2(0.0f, 1.0f)));
        ASSERT_NE(player->MoveDirection(), Vector3::Zero());
        World().InControlShip = c.startShip;
        World().AllowControl = c.startAllow;
        c.toggle(World());
        EXPECT_EQ(player->MoveDirection(), Vector3::Zero());
        EXPECT_EQ(World().InControlShip, c.controlShip);
        EXPECT_EQ(World().AllowControl, c.allowControl);
    }
}

TEST_F(MWorldShipTest, NearnessAndFacingAreThePlayersAndNeutralWithoutOne) {
    tw::Transform* probe = tw::GameObject::Create("Probe")->GetTransform();
    // Without a player nothing counts as near, and a direction comes back unturned.
    EXPECT_FALSE(World().CheckFromPlayerDistanceReachHighFrequencyDistance(*probe));
    EXPECT_EQ(World().ToPlayerFaceDirection(Vector3(0.0f, 0.0f, 1.0f)), Vector3(0.0f, 0.0f, 1.0f));
    Spawn();
    player->Gravity = 0.0f;
    const Vector3 at = player->GetTransform()->GetPosition();
    probe->SetPosition(at + Vector3(6.0f, 0.0f, 8.0f));  // exactly 10 m away
    EXPECT_TRUE(World().CheckFromPlayerDistanceReachHighFrequencyDistance(*probe));
    // sqrt(36 + 64) is exactly 10 and still counts as near, while sqrt(36 + 65.61), about 10.08,
    // does not.
    probe->SetPosition(at + Vector3(6.0f, 0.0f, 8.1f));
    EXPECT_FALSE(World().CheckFromPlayerDistanceReachHighFrequencyDistance(*probe));
    player->GetTransform()->SetLocalRotation(tw::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // The given direction is turned by the player's rotation: a quarter turn about the y axis
    // takes +z to +x.
    const Vector3 facing = World().ToPlayerFaceDirection(Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(facing.x, 1.0f, 1e-5f);
    EXPECT_NEAR(facing.z, 0.0f, 1e-5f);
}

TEST_F(MWorldShipTest, TheSharkManagersFirstShipAttackIsDrawnFromItsRange) {
    auto setting = std::make_shared<SharkSetting>();
    setting->AttackBuildingRange = tw::Vector2(120.0f, 300.0f);
    // Moves the clock off zero, so a first attack time that left out the current time would not
    // match.
    Frame(2.0);
    SharkManager shark;
    tw::ScriptedRandom random;
    // A unit draw of 0.5 lands in the middle of the range: 120 + 0.5 x (300 - 120) = 210 seconds
    // from now. No pending units afterwards means that the scripted value was really used.
    random.PushUnits({0.5f});
    shark.Initialize(setting);
    EXPECT_FLOAT_EQ(shark.LastAttackBuildingTime(), tw::Time::GameTime() + 210.0f);
    EXPECT_EQ(shark.LastPlayerDropSeaTime(), 0.0f);
    EXPECT_EQ(shark.LastAttackPlayerTime(), 0.0f);
    EXPECT_EQ(shark.LastDiedTime(), 0.0f);
    EXPECT_EQ(random.PendingUnits(), 0u);
    // The manager refers to the very setting object it was given, not to a copy.
    EXPECT_EQ(shark.Setting(), setting.get());
}

}  // namespace
}  // namespace Game::Tidewend::Testing
