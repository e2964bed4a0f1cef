/*
 * Plays the opening of the tutorial with scripted taps and checks where the guide's finger points
 * after each. A tap beside the target must do nothing, one on quick slot 0 must bring up the
 * tool's button, and one on that button must lead to step 1 after a delay. Positions are compared
 * in screen space, within a tolerance. Play only queues taps, so each check comes after RunTo has
 * carried game time past the tap it is about.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/player/MPlayer.h"
#include "game/ui/GameGuide.h"
#include "game/ui/UIMain.h"
#include "game/ui/guide/IGuideScreen.h"
#include "game/ui/guide/UIGuide.h"
#include "tests/app/GameRunTest.h"

namespace Game::Tidewend {
namespace {

// The game scene on a fresh save: the tutorial's guide over the main screen.
class GuideRunTest : public GameRunTest {
  protected:
    // Layout runs first so that size and position are current. The local point is measured from
    // the pivot: for a width of 100, pivot 0 gives x = 50, pivot 0.5 gives 0 and pivot 1 gives
    // -50.
    static tw::Vector2 ScreenCentre(tw::ui::RectTransform& rRect) {
        tw::ui::RectTransform::LayoutAll();
        const tw::Vector2 size = rRect.GetSize();
        const tw::Vector2 pivot = rRect.GetPivot();
        const tw::Vector3 centre = rRect.TransformPoint(
            tw::Vector3(size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y), 0.0f));
        return tw::ui::RectTransformUtility::WorldToScreenPoint(nullptr, centre);
    }
    // How far the finger's tip lies from the centre of rTarget, on screen.
    static tw::Vector2 FingerAt(UIGuide& rGuide) {
        return tw::ui::RectTransformUtility::WorldToScreenPoint(nullptr,
                                                                rGuide.Finger->GetPosition());
    }
    static float FingerDistance(UIGuide& rGuide, tw::ui::RectTransform& rTarget) {
        const tw::Vector2 at =
            tw::ui::RectTransformUtility::WorldToScreenPoint(nullptr, rGuide.Finger->GetPosition());
        const tw::Vector2 centre = ScreenCentre(rTarget);
        return (at - centre).Magnitude();
    }
};

TEST_F(GuideRunTest, AFreshSaveShowsTheGuideOverQuickSlotZeroAndItsTapMovesOn) {
    options.headless = true;
    Start();
    Enter();
    // 75 frames of 0.02 s are 1.5 s of game time.
    ASSERT_EQ(app->Run(75), 75);
    IGuideScreen* screen = IGuideScreen::Get();
    ASSERT_NE(screen, nullptr) << "the main screen serves the tutorial";
    UIGuide* guide = screen->Guide();
    ASSERT_NE(guide, nullptr) << "the guide is placed on the main screen";
    GameGuide* tutorial = GameGuide::Instance();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->GuideStep(), 0);
    EXPECT_TRUE(guide->GetGameObject()->ActiveInHierarchy());
    ASSERT_NE(guide->Mask.Get(), nullptr);
    EXPECT_TRUE(guide->Mask->GetGameObject()->ActiveInHierarchy()) << "the dark mask is up";
    tw::ui::RectTransform* slot0 = screen->QuickItemView(0);
    tw::ui::RectTransform* slot3 = screen->QuickItemView(3);
    ASSERT_NE(slot0, nullptr);
    ASSERT_NE(slot3, nullptr);
    EXPECT_LT(FingerDistance(*guide, *slot0), 120.0f) << "the finger points at quick slot 0";
    // Kept as the reference for the later moves: the distance tolerances are wide enough that a
    // finger left in place could pass them if two targets lay close together.
    const tw::Vector2 first = FingerAt(*guide);

    // A tap outside the hole is blocked; a tap on slot 0 goes through to the slot and
    // the finger moves to the held tool's control.
    const tw::Vector2 outside = ScreenCentre(*slot3);
    // Play adds the current game time to both taps. If it is 1.5 now, they come at 1.6 and 2.1,
    // and the checks below at 1.9, between them, and 2.4, after both.
    Play(tw::Format("0.1 tap {0} {1}\n0.6 tap @UIMain/QuickBar/Slot0\n", outside.x, outside.y));
    // Play runs no frames, so this is the same moment its times were counted from.
    const double t = tw::Time::GameTimeAsDouble();
    RunTo(t + 0.4);
    EXPECT_EQ(screen->HoldItemIcon(), nullptr) << "the blocked tap chose no tool";
    EXPECT_LT(FingerDistance(*guide, *slot0), 120.0f);
    RunTo(t + 0.9);
    tw::ui::RectTransform* icon = screen->HoldItemIcon();
    ASSERT_NE(icon, nullptr) << "the tap put the hammer in hand";
    EXPECT_LT(FingerDistance(*guide, *icon), 160.0f) << "the finger moved to the tool's button";
    EXPECT_GT((FingerAt(*guide) - first).Magnitude(), 50.0f);

    // Pressing the tool's button ends step 0; a second later the hooking step begins.
    const tw::Vector2 press = ScreenCentre(*icon);
    // This replaces the earlier script player, whose last tap at 0.6 s has already been played by
    // now.
    Play(tw::Format("0.1 tap {0} {1}\n", press.x, press.y));
    const double u = tw::Time::GameTimeAsDouble();
    // The two checks fall 0.4 s and 1.3 s after the press, on either side of the one-second delay.
    RunTo(u + 0.5);
    EXPECT_EQ(tutorial->GuideStep(), 0) << "the step waits its delay";
    RunTo(u + 1.4);
    EXPECT_EQ(tutorial->GuideStep(), 1);
    tw::ui::RectTransform* slot1 = screen->QuickItemView(1);
    ASSERT_NE(slot1, nullptr);
    EXPECT_TRUE(guide->GetGameObject()->ActiveInHierarchy());
    EXPECT_LT(FingerDistance(*guide, *slot1), 120.0f) << "the finger points at quick slot 1";
    EXPECT_GT((FingerAt(*guide) - first).Magnitude(), 50.0f);
}

}  // namespace
}  // namespace Game::Tidewend
