/*
 * Sends touches to a full-screen look area and to the attack button lying on it, then reads the
 * player's yaw, the tool uses and the blank-click event. The tests cover how one finger can attack
 * and turn the view together, how a tap differs from a drag, and what happens with no player
 * registered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "game/ui/widgets/OnScreenTouch.h"
#include "game/ui/widgets/UIAttackBtn.h"
#include "tests/game/ui/SmallWidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// The player holding a tool that is used once per second while attacking, a full-screen
// touch area and the attack button over it at the lower right.
class TouchControlsTest : public SmallWidgetTest {
  protected:
    void SetUp() override {
        SmallWidgetTest::SetUp();
        Spawn();
        HoldTool();
        tw::ui::RectTransform* area = FullScreen("Touch");
        area->GetGameObject()->AddComponent<tw::ui::Image>();
        area->GetGameObject()->AddComponent<OnScreenTouch>();
        // Covers x 1100 to 1200 and y 50 to 150, so the presses at (1150, 100) land on its centre.
        tw::ui::RectTransform* button = Widget("Attack", root, {1100, 50}, {100, 100});
        button->GetGameObject()->AddComponent<tw::ui::Image>();
        button->GetGameObject()->AddComponent<UIAttackBtn>();
        Watch(world.Events().OnBlankScreenClick, "blank click");
        // Past the tool's cool-down from taking it in hand.
        RunUntil(tw::Time::GameTimeAsDouble() + 1.5);
        // Drops what the set-up itself caused, so the counts in the tests start from zero.
        log.clear();
        uses.clear();
    }

    float Yaw() const { return player->FPLookLeftRightAngle; }
    bool Clicked() const { return std::count(log.begin(), log.end(), "blank click") > 0; }
};

TEST_F(TouchControlsTest, ADragThatLeavesTheAttackButtonTurnsTheViewUntilRelease) {
    const float yaw = Yaw();
    Touch(0, tw::PointerPhase::Down, {1150, 100});
    Frame(kFrame);
    EXPECT_EQ(uses.size(), 1u) << "the press attacks";

    struct Move {
        const char* name;
        float x;
    };
    // The yaw follows the distance from the press point, one unit per pixel: 1170 gives +20 while
    // still on the button, 700 gives -450 off it, and 820 gives -330.
    for (const Move& move : {Move{"past the drag threshold", 1170.0f},
                             Move{"off the button", 700.0f}, Move{"back", 820.0f}}) {
        Touch(0, tw::PointerPhase::Move, {move.x, 100});
        EXPECT_FLOAT_EQ(Yaw(), yaw + (move.x - 1150.0f)) << move.name;
    }
    RunUntil(tw::Time::GameTimeAsDouble() + 1.0);
    EXPECT_EQ(uses.size(), 2u) << "holding keeps attacking while the view turns";

    Touch(0, tw::PointerPhase::Up, {820, 100});
    // Three seconds would allow further uses at one per second, so an unchanged count shows that
    // the attack has stopped.
    RunUntil(tw::Time::GameTimeAsDouble() + 3.0);
    EXPECT_EQ(uses.size(), 2u) << "the release ends the attack";
    EXPECT_FALSE(Clicked());
}

TEST_F(TouchControlsTest, ATapOnTheBlankScreenIsABlankScreenClickAndADragTurnsTheView) {
    const float yaw = Yaw();
    Touch(0, tw::PointerPhase::Down, {640, 360});
    Touch(0, tw::PointerPhase::Up, {640, 360});
    EXPECT_TRUE(Clicked());
    EXPECT_FLOAT_EQ(Yaw(), yaw);

    log.clear();
    Touch(1, tw::PointerPhase::Down, {640, 360});
    Touch(1, tw::PointerPhase::Move, {600, 360});
    Touch(1, tw::PointerPhase::Move, {610, 360});
    Touch(1, tw::PointerPhase::Up, {610, 360});
    // The moves add up: 640 to 600 is -40 and 600 to 610 is +10, together -30.
    EXPECT_FLOAT_EQ(Yaw(), yaw - 30.0f);
    EXPECT_FALSE(Clicked()) << "a drag is no click";
    Frame(kFrame);
    EXPECT_TRUE(uses.empty()) << "the blank screen does not attack";
}

TEST_F(TouchControlsTest, WithoutARegisteredPlayerTheControlsDoNothing) {
    // Only the world's reference is cleared. The fixture's own pointer still reaches the player,
    // so the yaw can be read.
    World().CPlayer = nullptr;
    const float yaw = Yaw();
    Touch(0, tw::PointerPhase::Down, {1150, 100});
    Touch(0, tw::PointerPhase::Move, {1200, 100});
    Touch(0, tw::PointerPhase::Up, {1200, 100});
    Frame(kFrame);
    EXPECT_FLOAT_EQ(Yaw(), yaw);
    EXPECT_TRUE(uses.empty());
}

}  // namespace
}  // namespace Game::Tidewend
