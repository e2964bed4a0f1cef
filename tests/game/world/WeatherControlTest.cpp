/*
 * Runs the weather control frame by frame with scripted random numbers and checks the rain, waves
 * and fog against the settings each test writes. A test fills the shared weather record, spawns
 * the player, queues its draws and then calls Controller(), whose island timer takes the first
 * unit draw. Frame and RunUntil move time on, and the results are read from the world module, the
 * water surface, the render settings and the captured log. Whether rain has a prefab and whether
 * the arrays are filled decides which weather steps run at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/WaterSurface.h"
#include "game/data/SharkSetting.h"
#include "game/data/WeatherSettingV1.h"
#include "game/world/IslandPrefab.h"
#include "game/world/SharkManager.h"
#include "game/world/WeatherControlV1.h"
#include "game/world/WorldControl.h"
#include "tests/game/characters/PlayerControllerTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Vector3;

// The world module's own weather, on a setting the test fills, with the template's player
// and a world controller on a water surface.
class WeatherControlTest : public PlayerControllerTest {
  protected:
    // The base set-up runs first. Render settings and the weather record are reached through
    // statics, so both go back to their defaults here and no fog density or array of an earlier
    // test remains.
    void SetUp() override {
        PlayerControllerTest::SetUp();
        tw::RenderSettings::Reset();
        // The world module shares this record with its weather control.
        Weather() = WeatherSettingV1();
        // Making the template does not switch rain on. The fresh record has no RainPrefab, so a
        // test that wants rain assigns this template itself.
        rainTemplate = tw::GameObject::CreateTemplate("TestRain");
        KeepTheSharkAway();
    }

    // The shark comes for neither the ship nor the swimming player within a test.
    static void KeepTheSharkAway() {
        // The ranges and the sleep time are a million, far beyond what a test reaches; the longest
        // run here ends at about 290 s of game time.
        auto shark = std::make_shared<SharkSetting>();
        shark->AttackBuildingRange = tw::Vector2(1.0e6f, 1.0e6f);
        shark->AttackPlayerSleepTime = 1.0e6f;
        World().GetSharkManager()->Initialize(shark);
    }

    // A reference to the live record, not a copy. Assigning through it in SetUp replaces the
    // contents and keeps the object, so whoever shares the record sees the new values.
    static WeatherSettingV1& Weather() { return *GameSetting::Instance()->Weather; }
    static WeatherControlV1& Control() { return *World().GetWeatherControl(); }

    // Registered with the world module; with an island of rSize at (100, 0, 0).
    WorldControl& Controller(std::optional<int32_t> rSize = std::nullopt) {
        auto* control = tw::GameObject::Create("World")->AddComponent<WorldControl>();
        water = tw::GameObject::Create("Sea")->AddComponent<tw::WaterSurface>();
        // The water and the optional island are set before the controller is registered, so the
        // first weather step already finds both.
        control->Grid.Water = tw::Ref<tw::WaterSurface>(water);
        if (rSize) {
            tw::GameObject* go = tw::GameObject::Create("Island");
            go->GetTransform()->SetPosition({100.0f, 0.0f, 0.0f});
            auto* island = go->AddComponent<IslandPrefab>();
            island->SetGeneratedSize(*rSize);
            control->SetIsland(island);
        }
        // Registration is what makes the weather step; NothingStepsWithoutAWorldController leaves
        // this call out and sees no draw at all.
        World().OnSpwanWorld(control);
        return *control;
    }

    // Counts entries of any level whose whole text equals rText; a line with anything added to it
    // does not count.
    int Lines(const std::string& rText) const {
        const auto& entries = capture.Entries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [&](const auto& e) { return e.text == rText; }));
    }

    // Searches the player's children by name at each call, so it gives null until a rain object
    // exists. Comparing two results shows whether the same object is still in use.
    tw::GameObject* RainObject() const {
        tw::Transform* child = player->GetTransform()->Find("Rain");
        return child != nullptr ? child->GetGameObject() : nullptr;
    }

    tw::GameObject* rainTemplate = nullptr;
    // Null until Controller() has run.
    tw::WaterSurface* water = nullptr;
};

// Decisions every 60 s: a draw of 50 or below stays dry, above 50 starts the rain.
struct RainCase {
    const char* name;
    // Taken in order, one for each decision. A draw that starts the rain ends the run, so it is
    // the last one in its list.
    std::vector<uint32_t> draws;
    bool starts;  // within the four decisions of the run
    int skipped;  // dry decisions before it
};

class RainOddsTest : public WeatherControlTest, public ::testing::WithParamInterface<RainCase> {};

// Decisions fall 60, 120, 180 and 240 s after the start, and the run ends near 290 s, before a
// fifth. With the draws 0, 30, 50, 77 three decisions stay dry and the rain starts at first + 180
// s.
TEST_P(RainOddsTest, ADrySpellLastsAMultipleOfTheSpaceTime) {
    const RainCase& c = GetParam();
    Weather().RainPrefab = tw::Ref<tw::GameObject>(rainTemplate);
    Weather().RainSpaceTime = 60.0f;
    Weather().RainKeepTime = 1000.0f;
    Spawn();
    tw::ScriptedRandom random;
    // Unit draws and integer draws wait in separate queues, so the timer's draw does not use up a
    // rain decision.
    random.PushUnit(0.0f);  // the world controller's island timer
    for (uint32_t draw : c.draws)
        random.PushUInt(draw);
    Controller();
    // The first decision comes 60 s after the start, in the spawn frame's rhythm.
    const float first = tw::Time::GameTime() + 60.0f;
    float startedAt = 0.0f;
    // startedAt doubles as the stop flag: 0 means no rain yet, which cannot be a real start
    // because a frame has always passed before it is set.
    while (tw::Time::GameTime() < 290.0f && startedAt == 0.0f) {
        Frame(0.5);
        if (World().ActiveRain())
            startedAt = tw::Time::GameTime();
    }
    if (c.starts)
        EXPECT_NEAR(startedAt, first + 60.0f * static_cast<float>(c.skipped), 1e-3f);
    else
        EXPECT_FALSE(World().ActiveRain());
    // The first text is logged once for each dry decision and the second once for a start, so the
    // counts also show that no extra decision was made.
    EXPECT_EQ(Lines("跳过雨"), c.skipped);
    EXPECT_EQ(Lines("启动雨"), c.starts ? 1 : 0);
}

// 50 and 51 pin the two sides of the threshold: 50 is still dry, 51 already rains.
INSTANTIATE_TEST_SUITE_P(Draws, RainOddsTest,
                         ::testing::Values(RainCase{"FirstDrawAbove50", {51}, true, 0},
                                           RainCase{"Exactly50StaysDry", {50, 99}, true, 1},
                                           RainCase{"ThreeDryDecisions", {0, 30, 50, 77}, true, 3},
                                           RainCase{"NeverAbove50", {0, 1, 2, 3}, false, 4}),
                         [](const auto& rInfo) { return std::string(rInfo.param.name); });

// The rain starts at 10 s, stops at 15 s after its keep time of 5 s, and the next decision falls
// at 25 s. The draw 99 starts the rain and the draw 0 is the dry decision at the end.
TEST_F(WeatherControlTest, RainHoldsBelowThePlayerAndStopsAfterItsKeepTime) {
    Weather().RainPrefab = tw::Ref<tw::GameObject>(rainTemplate);
    Weather().RainSpaceTime = 10.0f;
    Weather().RainKeepTime = 5.0f;
    Spawn();
    tw::ScriptedRandom random;
    random.PushUnit(0.0f);
    random.PushUInts({99, 0});
    Controller();
    RunUntil(10.0, 0.5);
    ASSERT_TRUE(World().ActiveRain());
    tw::GameObject* rain = RainObject();
    ASSERT_NE(rain, nullptr) << "a new rain object under the player";
    EXPECT_TRUE(rain->ActiveSelf());
    // The position is checked one frame after the start. The height is a fixed world value, while
    // x follows the player.
    Frame(0.5);
    EXPECT_FLOAT_EQ(rain->GetTransform()->GetPosition().y, -6.0f);
    EXPECT_FLOAT_EQ(rain->GetTransform()->GetPosition().x, player->GetTransform()->GetPosition().x);
    // Lifted before the stopping frame, it is put back at -6 in that frame too.
    RunUntil(14.5, 0.5);
    rain->GetTransform()->SetPosition({3.0f, 40.0f, 4.0f});
    Frame(0.5);
    EXPECT_FALSE(World().ActiveRain());
    EXPECT_FALSE(rain->ActiveSelf());
    EXPECT_FLOAT_EQ(rain->GetTransform()->GetPosition().y, -6.0f);
    // The next decision comes RainSpaceTime after the end, and the object is reused.
    RunUntil(24.5, 0.5);
    // None at 24.5 s and one at 25 s show that the pause counts from the end of the rain. Counted
    // from its start at 10 s, the decision would have come at 20 s.
    EXPECT_EQ(Lines("跳过雨"), 0);
    Frame(0.5);
    EXPECT_EQ(Lines("跳过雨"), 1);
    EXPECT_EQ(RainObject(), rain);
}

TEST_F(WeatherControlTest, APlayersOwnRainChildIsTakenInsteadOfANewOne) {
    Weather().RainPrefab = tw::Ref<tw::GameObject>(rainTemplate);
    Weather().RainSpaceTime = 1.0f;
    Weather().RainKeepTime = 100.0f;
    Spawn();
    tw::ScriptedRandom random;
    random.PushUnit(0.0f);
    random.PushUInt(80);
    // The child exists, switched off, before the controller does. The control has to find it by
    // its name and activate it; a second rain object would raise the child count taken below.
    tw::GameObject* own = tw::GameObject::Create("Rain", player->GetTransform());
    own->SetActive(false);
    const int children = player->GetTransform()->ChildCount();
    Controller();
    RunUntil(1.5, 0.5);
    ASSERT_TRUE(World().ActiveRain());
    EXPECT_TRUE(own->ActiveSelf());
    EXPECT_EQ(player->GetTransform()->ChildCount(), children);
}

TEST_F(WeatherControlTest, WithoutARainTemplateNoDecisionIsDrawn) {
    Weather().RainSpaceTime = 1.0f;
    Spawn();
    tw::ScriptedRandom random;
    random.PushUnit(0.0f);
    random.PushUInts({99, 99});
    Controller();
    RunUntil(5.0, 0.5);
    EXPECT_FALSE(World().ActiveRain());
    // In 5 s with a space time of 1 s several decisions would have been due. Both draws are still
    // queued, so the step stops before it draws, not after.
    EXPECT_EQ(random.PendingUInts(), 2u);
    EXPECT_EQ(RainObject(), nullptr);
}

TEST_F(WeatherControlTest, NothingStepsWithoutAWorldController) {
    Weather().RainPrefab = tw::Ref<tw::GameObject>(rainTemplate);
    Weather().RainSpaceTime = 1.0f;
    // The wave array has an entry, so the missing wave target at the end comes from the missing
    // controller and not from an empty array.
    Weather().SeaWaveHightArray = {WeatherSettingV1::SeaWave{}};
    Spawn();
    tw::ScriptedRandom random;
    random.PushUInts({99, 99});
    RunUntil(5.0, 0.5);
    EXPECT_FALSE(World().ActiveRain());
    EXPECT_EQ(random.PendingUInts(), 2u);
    EXPECT_FALSE(Control().SeaWaveTarget());
}

// Within SeaWaveSafeEdge (5) + the island's whole size of its position the target is calm.
struct CalmCase {
    const char* name;
    float beyondSize;
    float expectedHeight;
};

class WaveCalmTest : public WeatherControlTest, public ::testing::WithParamInterface<CalmCase> {};

// The player stands at the island's x, so the distance is all along z: 120 + 4 = 124 lies inside
// the calm edge of 120 + 5 = 125, and 120 + 6 = 126 outside it.
TEST_P(WaveCalmTest, TheSeaCalmsNearTheIsland) {
    const CalmCase& c = GetParam();
    Weather().SeaWaveHightArray = {WeatherSettingV1::SeaWave{}};
    // Equal bounds fix the chosen height, so this test needs no scripted draw.
    Weather().SeaWaveHightArray[0].HightMin = 0.4f;
    Weather().SeaWaveHightArray[0].HightMax = 0.4f;
    Weather().SeaWaveKeepTime = 1000.0f;
    Weather().SeaWaveLerpSpeed = 100.0f;  // one frame reaches the target
    Spawn();
    Controller(120);
    // 0.2 lies between the two expected heights, so the water has to move in either case to pass.
    water->SetWaveHeight(0.2f);
    player->GetTransform()->SetPosition({100.0f, 0.0f, 120.0f + c.beyondSize});
    Frame(0.1);
    EXPECT_FLOAT_EQ(water->GetWaveHeight(), c.expectedHeight);
    // Calm water changes only the height that is eased to. The chosen target stays, ready for when
    // the player leaves the island.
    ASSERT_TRUE(Control().SeaWaveTarget());
    EXPECT_FLOAT_EQ(*Control().SeaWaveTarget(), 0.4f) << "the chosen height is kept";
}

INSTANTIATE_TEST_SUITE_P(Distances, WaveCalmTest,
                         ::testing::Values(CalmCase{"SizePlus4IsCalm", 4.0f, 0.0f},
                                           CalmCase{"SizePlus6HasTheWaves", 6.0f, 0.4f}),
                         [](const auto& rInfo) { return std::string(rInfo.param.name); });

// At 0.5 s the height 0.25 is drawn, at 1.5 s its keep time has run out, and at 2.0 s the draw
// 0.75 takes over.
TEST_F(WeatherControlTest, AnExpiredWaveServesItsLastFrameThenANewHeightIsDrawn) {
    Weather().SeaWaveHightArray = {WeatherSettingV1::SeaWave{}};
    Weather().SeaWaveHightArray[0].HightMax = 1.0f;
    Weather().SeaWaveKeepTime = 1.0f;
    Weather().SeaWaveLerpSpeed = 100.0f;
    Spawn();
    tw::ScriptedRandom random;
    // The controller's island timer draws first.
    random.PushUnits({0.0f, 0.25f, 0.75f});
    Controller();
    Frame(0.5);
    EXPECT_FLOAT_EQ(water->GetWaveHeight(), 0.25f);
    Frame(0.5);
    Frame(0.5);  // the keep time has passed: this frame still eases to 0.25
    EXPECT_FLOAT_EQ(water->GetWaveHeight(), 0.25f);
    // The expired target is cleared only after it has served the frame, so between two waves there
    // is one frame that ends without a target.
    EXPECT_FALSE(Control().SeaWaveTarget());
    Frame(0.5);
    EXPECT_FLOAT_EQ(water->GetWaveHeight(), 0.75f);
    EXPECT_EQ(random.PendingUnits(), 0u);
}

// The material refresh keeps its 0.1 s rhythm (stamp = now - overshoot): frames of 0.07 s
// refresh 7 times in 9 frames, where stamping "now" would refresh 5 times.
TEST_F(WeatherControlTest, TheWaterMaterialRefreshKeepsItsRhythm) {
    GameSetting::Instance()->TickSeaWaveUpdateMaterial = 0.1f;
    Weather().SeaWaveHightArray = {WeatherSettingV1::SeaWave{}};
    Weather().SeaWaveHightArray[0].HightMin = 1.0f;
    Weather().SeaWaveHightArray[0].HightMax = 1.0f;
    Weather().SeaWaveKeepTime = 1000.0f;
    // A frame of 0.07 s covers only 0.007 of the way left to 1, so the height does not arrive
    // within nine frames.
    Weather().SeaWaveLerpSpeed = 0.1f;  // the height changes in every frame
    Spawn();
    Controller();
    water->SetWaveHeight(0.0f);
    // Brings the drawn value in line with the height 0 before the counting starts.
    water->RefreshMaterial();
    // Reads the swell as last handed to the material. The surface's own height changes in each
    // frame and could not show when a refresh happened.
    auto drawn = [this]() { return water->DrawnKernel(0.0).tw_Swell[0].w; };
    int refreshes = 0;
    // With a stamp at 0, the frame at 0.14 s refreshes and stamps 0.10, so the frame at 0.21 s
    // refreshes too. Stamped 0.14, the next refresh would wait for the frame at 0.28 s.
    for (int i = 0; i < 9; ++i) {
        const float before = drawn();
        Frame(0.07);
        refreshes += drawn() != before;
    }
    EXPECT_EQ(refreshes, 7);
    EXPECT_LT(water->GetWaveHeight(), 1.0f);
}

// The first frame only chooses the fog; unlike the waves, it does not ease yet. The second covers
// 0.25 s x speed 1, a quarter of the way from 0 to 0.02, which is 0.005. The third would cover
// twice the way and is held at the target.
TEST_F(WeatherControlTest, FogEasesByTheFrameTimeTowardsTheSeaFog) {
    WeatherSettingV1::Fog sea;
    sea.DensityMin = sea.DensityMax = 0.02f;
    WeatherSettingV1::Fog island;
    island.DensityMin = island.DensityMax = 0.5f;
    Weather().InSeaFogArray = {sea};
    Weather().InIslandFogArray = {island};
    Weather().FogKeepTime = 10.0f;
    Weather().FogLerpSpeed = 1.0f;
    tw::RenderSettings::SetFogDensity(0.0f);
    Spawn();
    Controller();
    Frame(0.25);  // the choice
    EXPECT_FLOAT_EQ(tw::RenderSettings::FogDensity(), 0.0f);
    ASSERT_TRUE(Control().FogTarget());
    EXPECT_FLOAT_EQ(*Control().FogTarget(), 0.02f) << "off an island: the sea's fog";
    Frame(0.25);
    EXPECT_FLOAT_EQ(tw::RenderSettings::FogDensity(), 0.005f);
    Frame(2.0);  // clamped to the whole way
    EXPECT_FLOAT_EQ(tw::RenderSettings::FogDensity(), 0.02f);
}

TEST_F(WeatherControlTest, OnAnIslandTheFogComesFromTheIslandArray) {
    WeatherSettingV1::Fog sea;
    sea.DensityMin = sea.DensityMax = 0.02f;
    WeatherSettingV1::Fog island;
    island.DensityMin = island.DensityMax = 0.5f;
    Weather().InSeaFogArray = {sea};
    Weather().InIslandFogArray = {island};
    Weather().FogKeepTime = 10.0f;
    tw::GameObject* go = tw::GameObject::Create("Island");
    go->AddComponent<IslandPrefab>();
    Ground("Terrain", "IslandCollider", 0.0f, 0.0f, 1.0f, {10.0f, 1.0f, 10.0f}, go->GetTransform());
    Spawn();
    PlaceOn(0.0f, 1.0f, 0.0f);
    Frame(kFrame);
    // Checked before the controller exists, because the first choice holds for the keep time of 10
    // s: one made off the island would stay at 0.02.
    ASSERT_NE(player->InIsland(), nullptr);
    Controller();
    Frame(kFrame);
    ASSERT_TRUE(Control().FogTarget());
    EXPECT_FLOAT_EQ(*Control().FogTarget(), 0.5f);
}

// An empty array skips its step with one warning for the whole run.
struct EmptyCase {
    const char* name;
    bool emptySeaFog;
    bool emptyWaves;
    std::vector<std::string> warnings;
};

class EmptyArrayTest : public WeatherControlTest,
                       public ::testing::WithParamInterface<EmptyCase> {};

// Twenty frames meet the empty array again and again, yet one line is expected. The island fog
// array is not filled in any case and must not warn, since the player is not on an island.
TEST_P(EmptyArrayTest, SkipsItsStepWithOneWarning) {
    const EmptyCase& c = GetParam();
    if (!c.emptySeaFog)
        Weather().InSeaFogArray = {WeatherSettingV1::Fog{}};
    if (!c.emptyWaves)
        Weather().SeaWaveHightArray = {WeatherSettingV1::SeaWave{}};
    // Long keep times hold the first choice to the end of the run, so the target checks below
    // cannot fall on a frame where one has just expired.
    Weather().FogKeepTime = Weather().SeaWaveKeepTime = 1000.0f;
    Spawn();
    Controller();
    for (int i = 0; i < 20; ++i)
        Frame(0.1);
    int weatherWarnings = 0;
    for (const auto& entry : capture.Entries())
        weatherWarnings +=
            entry.level == tw::LogLevel::Warning && entry.text.starts_with("Weather");
    // The total and the count of each text together rule out both a repeated warning and an
    // unexpected one.
    EXPECT_EQ(weatherWarnings, static_cast<int>(c.warnings.size()));
    for (const std::string& warning : c.warnings)
        EXPECT_EQ(Lines(warning), 1) << warning;
    EXPECT_EQ(Control().FogTarget().has_value(), !c.emptySeaFog);
    EXPECT_EQ(Control().SeaWaveTarget().has_value(), !c.emptyWaves);
    EXPECT_EQ(capture.Count(tw::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Arrays, EmptyArrayTest,
    ::testing::Values(
        EmptyCase{"SeaFog", true, false, {"Weather: InSeaFogArray is empty; that step is skipped"}},
        EmptyCase{
            "Waves", false, true, {"Weather: SeaWaveHightArray is empty; that step is skipped"}},
        EmptyCase{"Both",
                  true,
                  true,
                  {"Weather: InSeaFogArray is empty; that step is skipped",
                   "Weather: SeaWaveHightArray is empty; that step is skipped"}},
        EmptyCase{"None", false, false, {}}),
    [](const auto& rInfo) { return std::string(rInfo.param.name); });

}  // namespace
}  // namespace Game::Tidewend::Testing
