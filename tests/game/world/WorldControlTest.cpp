/*
 * Checks when an island comes, which type and style it gets, where it lands, when it is removed
 * and how its navigation tiles are built. Some tests call the controller's choices directly with
 * scripted draws; others run frames until the timer brings or drops an island. The count in
 * World().IslandNum steers the timer window, the type and the style, so tests set it before they
 * act. The tile tests start the island's routine themselves and pump the navigation worker between
 * frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavRegistration.h"
#include "game/data/IslandSetting.h"
#include "game/hub/IGuide.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/GameGuide.h"
#include "game/world/IslandPrefab.h"
#include "game/world/MWorld.h"
#include "game/world/WorldControl.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using tw::Vector3;

// Reporting the tutorial as finished lets the timer bring islands. The test that must not get a
// new one clears the factory instead.
class FinishedGuide final : public IGuide {
  public:
    static IGuide* Get() {
        // One static instance serves all calls, so the pointer stays valid for the whole run and
        // the caller owns nothing.
        static FinishedGuide guide;
        return &guide;
    }
    bool IsStart() const override { return false; }
    bool IsAllCompleted() const override { return true; }
    void Update() override {}
};

// A world controller with a pool holding one code-built island template, and a guide
// that reports the tutorial as finished.
class WorldControlTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        IGuide::SetFactory(&FinishedGuide::Get);
        islandTemplate = tw::GameObject::CreateTemplate("IslandTest");
        islandTemplate->AddComponent<IslandPrefab>();
        map = std::make_unique<PrefabMap>();
        IslandPrefabData data;
        // It is the only entry, so an island can come from no other template.
        data.Probability = 1;
        data.Prefab = tw::Ref<tw::GameObject>(islandTemplate);
        map->IslandPrefabs.push_back(data);
        // The list has to be filled before this call, which sets up the pools.
        map->Initialize();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        for (const char* name : {"Grassland", "Desert"}) {
            auto setting = std::make_unique<IslandGeneratorSetting>();
            setting->SetName(name);
            IslandType type;
            type.Setting = tw::Ref<IslandGeneratorSetting>(setting.get());
            types.push_back(type);
            // The vector owns the settings while the types only refer to them. Moving the
            // unique_ptr leaves the object where it is, so the reference taken above still points
            // to it.
            settings.push_back(std::move(setting));
        }
    }
    void TearDown() override {
        IGuide::SetFactory(&GameGuide::InstanceGuide);
        // The global reference is cleared first and the map itself freed last, so nothing reaches
        // a dead map through it while the base fixture tears down.
        PrefabMap::GInstance = {};
        TemplateLibrary::ClearBuilt();
        PlayerTest::TearDown();
        map.reset();
    }

    MWorld& World() { return *MWorld::Instance(); }
    WorldControl& Controller() {
        auto* control = tw::GameObject::Create("World")->AddComponent<WorldControl>();
        // The controller gets its own copy, so a test may shorten the list or change a weight
        // without touching the fixture's types.
        control->IslandTypeList = types;
        return *control;
    }
    // An island of the given size outside any pool, held by the controller.
    IslandPrefab& HeldIsland(WorldControl& rControl, Vector3 rPosition) {
        tw::GameObject* go = tw::GameObject::Create("Island");
        go->GetTransform()->SetPosition(rPosition);
        auto* island = go->AddComponent<IslandPrefab>();
        rControl.SetIsland(island);
        return *island;
    }
    // The tile builds run on a worker; a frame takes what it finished.
    void PumpNav() {
        // Gives the worker a little real time. After that the finished builds are taken over, and
        // the frame lets the waiting routine go on.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        tw::NavMesh::ProcessPending();
        Frame(0.05);
    }
    // A null type or one without a setting reads as "none", so a failed comparison prints a name
    // instead of following a null pointer.
    std::string Name(const IslandType* rType) const {
        return rType != nullptr && rType->Setting ? rType->Setting->GetName() : "none";
    }

    tw::GameObject* islandTemplate = nullptr;
    std::unique_ptr<PrefabMap> map;
    std::vector<std::unique_ptr<IslandGeneratorSetting>> settings;
    std::vector<IslandType> types;
};

// The draw is spread over 240 s in both windows: 180 + 240 = 420 before the first island and 60 +
// 240 = 300 after it. The case with five islands shows that the count beyond one makes no
// difference.
TEST_F(WorldControlTest, TheTimerWindowIsLongerUntilTheFirstIslandCame) {
    struct Case {
        const char* name;
        int32_t islands;
        float draw;
        float after;
    };
    const Case cases[] = {
        {"first island, earliest", 0, 0.0f, 180.0f},
        {"first island, latest", 0, 1.0f, 420.0f},
        {"later island, earliest", 1, 0.0f, 60.0f},
        {"later island, latest", 5, 1.0f, 300.0f},
    };
    WorldControl& control = Controller();
    // Moves the clock off zero, so the result is seen to be a point in game time and not a delay.
    // It also runs before the script exists, so frame draws take nothing from it.
    Frame(2.0);
    for (const Case& c : cases) {
        World().IslandNum = c.islands;
        tw::ScriptedRandom random;
        random.PushUnit(c.draw);
        control.DoNExtSpawnIslandTime();
        EXPECT_FLOAT_EQ(control.NextSpawnIslandTime(), tw::Time::GameTime() + c.after) << c.name;
    }
}

// IslandNum counts the islands that have already come: 0, 1 and 2 give the first entry and 3 the
// second. The forced styles run out at the same point, with -1 from the fourth island on.
TEST_F(WorldControlTest, TheFirstThreeIslandsTakeTheFirstTypeAndTheFourthTheSecond) {
    const char* expected[] = {"Grassland", "Grassland", "Grassland", "Desert"};
    const int32_t styles[] = {1, 1, 2, -1, -1};
    WorldControl& control = Controller();
    for (int32_t n = 0; n < 4; ++n) {
        World().IslandNum = n;
        EXPECT_EQ(Name(control.RandomIslandTypeResult()), expected[n]) << "island " << n + 1;
    }
    for (int32_t n = 0; n < 5; ++n)
        EXPECT_EQ(WorldControl::ForceStyleFor(n), styles[n]) << "island " << n + 1;

    // A list of one entry serves the fourth island from it; an empty one gives none.
    control.IslandTypeList.resize(1);
    World().IslandNum = 3;
    // The fixed choice of the second entry falls back to the first when the list is too short for
    // it.
    EXPECT_EQ(Name(control.RandomIslandTypeResult()), "Grassland");
    control.IslandTypeList.clear();
    World().IslandNum = 0;
    EXPECT_EQ(control.RandomIslandTypeResult(), nullptr);
}

TEST_F(WorldControlTest, ATypeChosenTwiceInARowIsBlockedSoTheOtherAlwaysComes) {
    WorldControl& control = Controller();
    // With four islands behind it the choice is past the fixed ones and goes by weighted draw.
    World().IslandNum = 4;
    struct Case {
        uint32_t r;
        const char* type;
    };
    // Unblocked: 0..100 go to the first entry (the boundary to the earlier one), 101.. the second.
    for (const Case& c :
         {Case{0, "Grassland"}, Case{100, "Grassland"}, Case{101, "Desert"}, Case{199, "Desert"}}) {
        tw::ScriptedRandom random;
        random.PushUInt(c.r);
        EXPECT_EQ(Name(control.RandomIslandTypeResult()), c.type) << "r " << c.r;
    }
    // The world module keeps the history by type name; two calls in a row with the same name block
    // that type for the next choice.
    World().OnNewIslandSpawn("Grassland");
    World().OnNewIslandSpawn("Grassland");
    // These draws would all give Grassland without the block. With it only the weight of Desert is
    // left, so each of them lands there.
    for (uint32_t r : {0u, 50u, 99u}) {
        tw::ScriptedRandom random;
        random.PushUInt(r);
        EXPECT_EQ(Name(control.RandomIslandTypeResult()), "Desert") << "r " << r;
    }
    // Nothing with a positive weight left: no island.
    control.IslandTypeList[1].Probability = 0;
    // Grassland is still blocked and Desert now weighs nothing, so the result is null and callers
    // have to be ready for that.
    EXPECT_EQ(control.RandomIslandTypeResult(), nullptr);
}

// The draws are taken in the order distance factor, angle, side, side offset. Here the island
// lands 2 x 200 = 400 ahead along the wind on z, and 60 + 2/3 x 60 = 100 to the right on x.
TEST_F(WorldControlTest, TheIslandLandsAheadAlongTheWindAndOffToTheDrawnSide) {
    IslandSetting setting;
    tw::ScriptedRandom random;
    // f = 2 of [1.5, 2], a = 0 of [-12, 12], the right side, d = 100 of [60, 120].
    random.PushUnits({1.0f, 0.5f, 0.0f, 2.0f / 3.0f});
    const Vector3 ship(10.0f, 0.0f, -5.0f);
    const Vector3 at =
        WorldControl::RandomIslandPosition(ship, Vector3(0.0f, 0.0f, 1.0f), 200.0f, setting);
    EXPECT_NEAR(at.x, ship.x + 100.0f, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    EXPECT_NEAR(at.z, ship.z + 400.0f, 1e-3f);
    // Nothing was drawn beyond the four scripted values, so a fifth draw added to the function
    // would show up here.
    EXPECT_EQ(random.Missing(), 0);

    // A side draw at 0.5 goes left; no wind leaves only the side offset.
    random.PushUnits({1.0f, 0.5f, 0.5f, 0.0f});
    const Vector3 left = WorldControl::RandomIslandPosition(Vector3(), Vector3(), 200.0f, setting);
    // The offset draw 0 gives the smallest distance, 60, on the negative side. A zero wind still
    // yields a usable side direction.
    EXPECT_NEAR(left.x, -60.0f, 1e-3f);
    EXPECT_NEAR(left.z, 0.0f, 1e-3f);
}

// Two islands have come, so this is the third: it takes the first type and the forced style 2.
TEST_F(WorldControlTest, AnIslandComesWhenTheTimerRunsOutCountedAndStyled) {
    WorldControl& control = Controller();
    World().IslandNum = 2;
    // The first frame arms the timer, whose time is read below.
    Frame(0.02);
    ASSERT_GT(control.NextSpawnIslandTime(), 0.0f);
    // Stops 0.01 s short of the timer; the next frame of 0.02 s passes it, so the test holds for
    // whatever time was drawn.
    Frame(control.NextSpawnIslandTime() - tw::Time::GameTime() - 0.01);
    EXPECT_EQ(control.CurrentIsland(), nullptr) << "not before the timer";
    Frame(0.02);
    IslandPrefab* island = control.CurrentIslandPrefab();
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(World().IslandNum, 3);
    // The style goes by the count before the new island was added: ForceStyleFor(2) is 2, while
    // the new count of 3 would give -1.
    EXPECT_EQ(island->ForceStyleIndex, 2);
    EXPECT_EQ(island->Setting.Get(), settings[0].get());
    EXPECT_EQ(island->GetTransform()->GetParent(), control.GetTransform());
    EXPECT_TRUE(capture.Contains(tw::LogLevel::Info, "Grassland"));
}

TEST_F(WorldControlTest, AnEmptyTypeListGivesNoIslandAndOneErrorLine) {
    WorldControl& control = Controller();
    control.IslandTypeList.clear();
    // With one island behind it the timer runs out after 300 s at the latest, so 500 s is enough
    // whatever the unscripted draw gives.
    World().IslandNum = 1;
    Frame(0.02);
    Frame(500.0);
    Frame(0.02);
    EXPECT_EQ(control.CurrentIsland(), nullptr);
    int lines = 0;
    for (const tw::LogEntry& entry : capture.Entries()) {
        if (entry.level == tw::LogLevel::Error &&
            entry.text == "WorldControl: the island type list is empty, no island comes")
            ++lines;
    }
    EXPECT_EQ(lines, 1);
}

// 799 m keeps the island and leaves the timer untouched. Moving the ship one metre back makes it
// exactly 800, which already removes it.
TEST_F(WorldControlTest, AnIslandAt799StaysAndAt800GoesWithANewTimer) {
    IGuide::SetFactory(nullptr);  // no new island meanwhile
    WorldControl& control = Controller();
    IslandPrefab& island = HeldIsland(control, Vector3(0.0f, 0.0f, 799.0f));
    // This reference turns empty once the object is destroyed. An island put back into a pool
    // would leave it set.
    tw::Ref<tw::GameObject> go(island.GetGameObject());
    Frame(0.02);
    const float armed = control.NextSpawnIslandTime();
    Frame(1.0);
    EXPECT_EQ(control.CurrentIsland(), &island);
    EXPECT_FLOAT_EQ(control.NextSpawnIslandTime(), armed);

    World().ShipPosition = Vector3(0.0f, 0.0f, -1.0f);
    tw::ScriptedRandom random;
    random.PushUnit(0.0f);
    Frame(1.0);
    EXPECT_EQ(control.CurrentIsland(), nullptr);
    EXPECT_FALSE(go) << "destroyed, not pooled";
    // The held island was never counted, so the draw 0 gives the earliest time of the first
    // window, 180 s.
    EXPECT_FLOAT_EQ(control.NextSpawnIslandTime(), tw::Time::GameTime() + 180.0f);
}

// The rows do not simply grow with the size: 120 gives 4 but 180 gives 3, so check changes against
// the whole table. An island smaller than one tile of 60 still gets a row.
TEST_F(WorldControlTest, NavigationRowsFollowTheIslandSizeWithAtLeastOne) {
    struct Case {
        float size;
        int32_t rows;
    };
    for (const Case& c :
         {Case{200.0f, 5}, Case{120.0f, 4}, Case{60.0f, 1}, Case{30.0f, 1}, Case{180.0f, 3}}) {
        EXPECT_EQ(IslandPrefab::NavMeshRows(c.size, 60.0f), c.rows) << "size " << c.size;
    }
}

TEST_F(WorldControlTest, TheTilesOfAnIslandOf200FormAFiveByFiveSquareBuiltOneAfterAnother) {
    tw::RegisterNavTypes();
    tw::GameObject* tile = tw::GameObject::CreateTemplate("Tile");
    auto* surface = tile->AddComponent<tw::NavMeshSurface>();
    // The template's width and depth differ from the tile size on purpose: the build sets x and z
    // to 60 and keeps the height of 33.
    surface->SetSize(Vector3(10.0f, 33.0f, 10.0f));
    auto* island = tw::GameObject::Create("Island")->AddComponent<IslandPrefab>();
    island->SetGeneratedSize(200);
    island->NavMeshPrefab = tw::Ref<tw::GameObject>(tile);
    tw::GameObject* nav = island->GetChild("NavMesh", nullptr);
    tw::GameObject::Create("Old")->GetTransform()->SetParent(nav->GetTransform(), false);

    island->StartCoroutine(island->DoBuildNavMeshAsync());
    // The routine runs up to its first wait inside StartCoroutine, so the line is there before any
    // frame has passed.
    EXPECT_TRUE(capture.Contains(tw::LogLevel::Info, "Size: 200"));
    EXPECT_EQ(nav->GetTransform()->ChildCount(), 1) << "the old child emptied at once";
    // The number of pumps needed depends on the worker's speed, so the loop ends on the tile
    // count, and the limit keeps a stuck build from hanging the test.
    for (int i = 0; i < 5000 && nav->GetTransform()->ChildCount() < 25; ++i) {
        PumpNav();
    }
    ASSERT_EQ(nav->GetTransform()->ChildCount(), 25);
    const Vector3 first = nav->GetTransform()->GetChild(0)->GetLocalPosition();
    const Vector3 second = nav->GetTransform()->GetChild(1)->GetLocalPosition();
    const Vector3 last = nav->GetTransform()->GetChild(24)->GetLocalPosition();
    // Five rows of 60 centred on the island run from -120 to 120. z advances first, so child 1 is
    // the next tile in z and child 24 the far corner.
    EXPECT_EQ(first, Vector3(-120.0f, 0.0f, -120.0f));
    EXPECT_EQ(second, Vector3(-120.0f, 0.0f, -60.0f)) << "z inside x";
    EXPECT_EQ(last, Vector3(120.0f, 0.0f, 120.0f));
    const auto* built =
        nav->GetTransform()->GetChild(24)->GetGameObject()->GetComponent<tw::NavMeshSurface>();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetSize(), Vector3(60.0f, 33.0f, 60.0f));

    // Size 120: four rows, centres at -90, -30, 30, 90.
    island->SetGeneratedSize(120);
    island->StartCoroutine(island->DoBuildNavMeshAsync());
    // The 25 old tiles have to be gone as soon as the routine starts. Otherwise this loop would
    // end at once and the count of 16 below would fail.
    for (int i = 0; i < 5000 && nav->GetTransform()->ChildCount() < 16; ++i) {
        PumpNav();
    }
    ASSERT_EQ(nav->GetTransform()->ChildCount(), 16);
    EXPECT_EQ(nav->GetTransform()->GetChild(0)->GetLocalPosition(), Vector3(-90.0f, 0.0f, -90.0f));
    EXPECT_EQ(nav->GetTransform()->GetChild(15)->GetLocalPosition(), Vector3(90.0f, 0.0f, 90.0f));
}

TEST_F(WorldControlTest, TheTileRoutineEndsWithItsIsland) {
    tw::GameObject* tile = tw::GameObject::CreateTemplate("Tile");
    auto* island = tw::GameObject::Create("Island")->AddComponent<IslandPrefab>();
    island->SetGeneratedSize(200);
    island->NavMeshPrefab = tw::Ref<tw::GameObject>(tile);
    const int errors = capture.Count(tw::LogLevel::Error);
    tw::Coroutine routine = island->StartCoroutine(island->DoBuildNavMeshAsync());
    Frame(0.15);
    // Makes sure that the routine is caught in the middle of its work; a finished one would make
    // the rest of the test meaningless.
    EXPECT_TRUE(routine.IsRunning());
    tw::Object::Destroy(island->GetGameObject());
    Frame(0.15);
    EXPECT_FALSE(routine.IsRunning());
    // One more frame after the end, to see that nothing still waiting touches the destroyed island
    // and logs an error.
    Frame(0.15);
    EXPECT_EQ(capture.Count(tw::LogLevel::Error), errors);
}

TEST_F(WorldControlTest, RemovalKeepsOnlyTheRenderedGroundChild) {
    auto* island = tw::GameObject::Create("Island")->AddComponent<IslandPrefab>();
    tw::Transform* root = island->GetTransform();
    tw::GameObject* ground = tw::GameObject::Create("Mesh");
    ground->GetTransform()->SetParent(root, false);
    // The child to keep is known by this reference and not by its name.
    island->LODPrefab = tw::Ref<tw::GameObject>(ground);
    for (const char* name : {"Collider", "Spawn", "NavMesh", "Loot"})
        tw::GameObject::Create(name)->GetTransform()->SetParent(root, false);
    island->OnDied();
    // Checked without running a frame, so the other four children have to leave the parent within
    // OnDied itself.
    ASSERT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(root->GetChild(0)->GetGameObject(), ground);
}

}  // namespace
}  // namespace Game::Tidewend
