/*
 * Lets a crate float on a live water surface and checks its height, the conditions under which it
 * moves and the rhythm of its steps. AdvanceTo moves the manual clock and begins a new time frame
 * without running the application, so the tests call FollowWave themselves. A step is recognised
 * by a change of LastUpdateTime. NearWorld stands in as the current world and answers whether the
 * player is within reach.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/WaterSurface.h"
#include "engine/serialize/ComponentCopy.h"
#include "game/data/GameSetting.h"
#include "game/hub/IWorldModel.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/ObjectsRegistration.h"
#include "tests/game/hub/NullWorldModel.h"

namespace Game::Tidewend {
namespace {

using tw::Vector3;

// A world whose player stands at a set place, with the default reach of 10.
class NearWorld : public NullWorldModel {
  public:
    // The world registers itself as the current one and withdraws on destruction, so it must live
    // as long as the floating object may ask for it.
    NearWorld() { IWorldModel::SetCurrent(this); }
    ~NearWorld() override { IWorldModel::SetCurrent(nullptr); }
    bool HasPlayer = true;
    Vector3 Player;
    void DoSpawnSpileItem(const Vector3&, const Vector3&, const std::vector<Item>&, bool,
                          float) override {}
    EffectPrefab* DoSpawnEffectAutoFree(const std::string&, const Vector3&) override {
        return nullptr;
    }
    bool CheckFromPlayerDistanceReachHighFrequencyDistance(
        const Vector3& rPosition) const override {
        // Squared lengths are compared, so 100 stands for a reach of 10, with the limit itself
        // included. With the default player at the origin, the crate at (3, -4, 2) has 9 + 16 + 4
        // = 29 and is in reach.
        return HasPlayer && (rPosition - Player).SqrMagnitude() <= 100.0f;
    }
};

// A floating object on a live swell, on a manual clock; the tick is a power of two so that
// the stamps are exact.
class FloatingPrefabTest : public ::testing::Test {
  protected:
    static constexpr float kTick = 1.0f / 16.0f;

    void SetUp() override {
        RegisterObjectsTypes();
        mPreviousCopyHooks = tw::InstalledComponentCopyHooks();
        tw::InstallFieldCopyHooks();
        app = std::make_unique<tw::Application>(tw::AppOptions{}, clock);
        setting = std::make_unique<GameSetting>();
        setting->TickFloatPrefab = kTick;
        GameSetting::GInstance = tw::Ref<GameSetting>(setting.get());
        water = tw::GameObject::Create("Sea")->AddComponent<tw::WaterSurface>();
        water->SetWaveHeight(1.5f);
        water->RefreshMaterial();
        floating = tw::GameObject::Create("Crate")->AddComponent<FloatingPrefab>();
        floating->Water = water;
        // The y of -4 marks a crate that has not been moved yet; the reach test compares against
        // it.
        floating->GetTransform()->SetPosition(Vector3(3.0f, -4.0f, 2.0f));
    }
    void TearDown() override {
        // The global reference is cleared before the setting it points to is freed.
        GameSetting::GInstance = {};
        app.reset();
        setting.reset();
        tw::InstallComponentCopyHooks(mPreviousCopyHooks);
    }
    void AdvanceTo(double seconds) {
        // The argument is an absolute game time, while the clock takes a difference. At 2.0 s,
        // AdvanceTo(7.25) advances by 5.25.
        clock->Advance(seconds - tw::Time::GameTimeAsDouble());
        tw::Time::BeginFrame();
    }
    // Steps over nFrames frames of fDelta seconds each.
    int CountSteps(int nFrames, double fDelta) {
        int steps = 0;
        for (int i = 0; i < nFrames; ++i) {
            AdvanceTo(tw::Time::GameTimeAsDouble() + fDelta);
            // The stamp tells a step more surely than the height, which could come out the same on
            // two steps.
            const float before = floating->LastUpdateTime();
            floating->FollowWave(tw::Time::GameTime());
            steps += floating->LastUpdateTime() != before ? 1 : 0;
        }
        return steps;
    }
    float DrawnHeight(const Vector3& rAt) const {
        return water->DrawnKernel(tw::Time::GameTimeAsDouble()).tw_WaveHeight({rAt.x, rAt.z}, 0.0f);
    }

    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    std::unique_ptr<GameSetting> setting;
    NearWorld world;
    tw::WaterSurface* water = nullptr;
    FloatingPrefab* floating = nullptr;
    tw::ComponentCopyHooks mPreviousCopyHooks;
};

TEST_F(FloatingPrefabTest, ItSitsExactlyOnTheDrawnWaveOnceATickHasPassed) {
    // The times are a first step from stamp 0, two that lie exactly one tick after the one before,
    // and a long gap. Each must land on the wave drawn at that very time.
    for (double at : {2.0, 2.0 + kTick, 2.0 + 2 * kTick, 7.25}) {
        AdvanceTo(at);
        floating->FollowWave(tw::Time::GameTime());
        const Vector3 position = floating->GetTransform()->GetPosition();
        EXPECT_FLOAT_EQ(position.x, 3.0f);
        EXPECT_FLOAT_EQ(position.z, 2.0f);
        // Snapped: the whole way, not a step towards it.
        EXPECT_FLOAT_EQ(position.y, DrawnHeight(position)) << "at " << at;
    }
}

TEST_F(FloatingPrefabTest, NothingMovesWithoutWaterAPlayerOrWithinReach) {
    struct Case {
        const char* name;
        bool water;
        bool player;
        Vector3 playerAt;
        bool moves;
    };
    // Near is 5 away along x, so 25 is within 100. Beyond reach is 10.5 away along z, so 110.25 is
    // not.
    for (const Case& c : {Case{"near", true, true, Vector3(8.0f, -4.0f, 2.0f), true},
                          Case{"no water", false, true, Vector3(3.0f, 0.0f, 2.0f), false},
                          Case{"no player", true, false, Vector3(3.0f, 0.0f, 2.0f), false},
                          Case{"beyond reach", true, true, Vector3(3.0f, -4.0f, 12.5f), false}}) {
        // An earlier case may have moved the crate, so each one starts from the marker height
        // again.
        floating->GetTransform()->SetPosition(Vector3(3.0f, -4.0f, 2.0f));
        floating->Water = c.water ? water : nullptr;
        world.HasPlayer = c.player;
        world.Player = c.playerAt;
        // A whole second is 16 ticks, so a crate that stays put was held back by the case's
        // condition and not by the tick.
        AdvanceTo(tw::Time::GameTimeAsDouble() + 1.0);
        floating->FollowWave(tw::Time::GameTime());
        EXPECT_EQ(floating->GetTransform()->GetPosition().y != -4.0f, c.moves) << c.name;
    }
}

// With the stamp carried on by whole ticks of 4/64 s, frames at 3, 6, 9 and 12 sixty-fourths step
// on the last three, leaving the stamp at 4, 8 and 12. That is three steps in four frames, or 48
// in 64.
TEST_F(FloatingPrefabTest, StepsKeepTheirRhythmInsteadOfDrifting) {
    AdvanceTo(1.0);
    floating->FollowWave(tw::Time::GameTime());
    ASSERT_FLOAT_EQ(floating->LastUpdateTime(), 1.0f);
    // Frames of 3/64 s: a stamp set to the frame time would step every other frame (32 in
    // 64 frames); carried over, the steps come once per tick of game time.
    EXPECT_EQ(CountSteps(64, 3.0 / 64.0), 48);
}

TEST_F(FloatingPrefabTest, AStampFarBehindStartsOverWithoutABurstOfSteps) {
    struct Case {
        const char* name;
        double awayFor;
    };
    for (const Case& c : {Case{"new object, stamp 0", 0.0}, Case{"back in range after 5 s", 5.0}}) {
        if (c.awayFor > 0.0) {
            world.Player = Vector3(500.0f, 0.0f, 0.0f);
            // Ten frames of half a second pass out of reach. The stamp must stand still, which
            // leaves it 5 s behind when the player returns.
            EXPECT_EQ(CountSteps(10, c.awayFor / 10.0), 0) << c.name;
            world.Player = Vector3(3.0f, 0.0f, 2.0f);
        } else {
            // No step runs on the way, so the stamp is still 0 and 640 ticks behind.
            AdvanceTo(40.0);
        }
        // One short frame must give one step and put the stamp at the current time. A stamp moved
        // by a single tick would still be far behind and make the following frames step each time.
        EXPECT_EQ(CountSteps(1, 1.0 / 64.0), 1) << c.name;
        EXPECT_FLOAT_EQ(floating->LastUpdateTime(), tw::Time::GameTime()) << c.name;
        // Frames of 1/64 s for a quarter second: one step every four frames, no catch-up.
        EXPECT_EQ(CountSteps(16, 1.0 / 64.0), 4) << c.name;
    }
}

}  // namespace
}  // namespace Game::Tidewend
