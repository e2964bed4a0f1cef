/*
 * Checks what the shark's state section reports when there is no manager, and when a manager is
 * initialised but has no shark.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/SharkState.h"
#include "engine/app/Application.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Random.h"
#include "game/world/SharkManager.h"

namespace Game::Tidewend {
namespace {

TEST(SharkStateTest, WithoutASharkTheModeIsNoneAndTheNextShipAttackIsDrawn) {
    auto clock = std::make_shared<tw::ManualTimeSource>();
    tw::Application app(tw::AppOptions{}, clock);
    EXPECT_TRUE(SharkState::Collect(nullptr).IsNull()) << "no manager, no section";

    // The seed makes the draw repeatable. The manual clock is not advanced, so the attack time is
    // expected within the 30 to 40 range itself.
    tw::Random::InitState(7);
    auto setting = std::make_shared<SharkSetting>();
    setting->AttackBuildingRange = {30.0f, 40.0f};
    SharkManager manager;
    manager.Initialize(setting);

    const tw::JsonValue section = SharkState::Collect(&manager);
    EXPECT_EQ(section.Find("Mode")->GetString(), "none");
    EXPECT_FALSE(section.Find("Alive")->GetBool());
    // Without a shark the key is left out, not written as null.
    EXPECT_EQ(section.Find("Position"), nullptr);
    const double next = section.Find("NextAttackBuildingTime")->GetDouble();
    EXPECT_GE(next, 30.0);
    EXPECT_LE(next, 40.0);
    EXPECT_EQ(section.Find("LastDiedTime")->GetDouble(), 0.0) << "no shark was ever made";
}

}  // namespace
}  // namespace Game::Tidewend
