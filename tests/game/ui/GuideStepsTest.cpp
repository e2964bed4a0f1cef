/*
 * Plays the tutorial from its first step to completion by tapping controls on a fake screen, then
 * checks the ingredient top-up on its own. The guide asks the registered screen for its controls
 * and shows them through the UIGuide view, whose mask stops taps beside the highlighted one.
 * Screen calls, guide events and button clicks go into one log, so comparing it also proves their
 * order. Game time moves only when a test runs a frame, and the screen must be registered before
 * the guide starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetLocator.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/GameGuide.h"
#include "game/ui/GuideStepCreateBuilding.h"
#include "game/ui/GuideStepForceTask.h"
#include "game/ui/GuideStepGetFloating.h"
#include "game/ui/guide/IGuideScreen.h"
#include "game/ui/guide/UIGuide.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// A stand-in for the main screen: two quick-slot views, the held tool's icon and the
// task button on the canvas below the guide; views and the floating object are noted.
class FakeScreen : public IGuideScreen {
  public:
    UIGuide* GuideView = nullptr;
    std::vector<tw::ui::RectTransform*> Quick;
    tw::ui::RectTransform* Icon = nullptr;
    tw::ui::Button* Task = nullptr;
    tw::Transform* FloatingObject = nullptr;
    CallLog* Log = nullptr;

    UIGuide* Guide() override { return GuideView; }
    // Indexes from the list's size upwards give null; with the two views of the fixture that
    // begins at 2.
    tw::ui::RectTransform* QuickItemView(int nIndex) override {
        return nIndex < static_cast<int>(Quick.size()) ? Quick[static_cast<size_t>(nIndex)]
                                                       : nullptr;
    }
    tw::ui::RectTransform* HoldItemIcon() override { return Icon; }
    tw::ui::Button* TaskButton() override { return Task; }
    void RefreshTask(bool bForceVisible) override {
        Log->push_back(tw::Format("task button {0}", bForceVisible ? "forced" : "plain"));
    }
    void LookAt(tw::Vector3 rPoint) override {
        Log->push_back(tw::Format("look {0} {1} {2}", rPoint.x, rPoint.y, rPoint.z));
    }
    tw::Transform* SpawnGuideFloating() override { return FloatingObject; }
};

class GuideStepsTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The guide is a singleton, so it is dropped here and again in TearDown to keep progress
        // from leaking between tests.
        GameGuide::GInstance.reset();
        Player().SetCurrentBuildingItem(kPiece);
        // With the pocket slots emptied, the item counts in the tests come from the guide or from
        // the test itself.
        for (auto& slot : Player().PocketSlotList)
            Put(*slot, 0, 0);
        screen.Log = &log;
        // Quick0 spans x 200 to 300 and Quick1 320 to 420, so a tap on the centre of one cannot
        // hit the other.
        screen.Quick = {Control("Quick0", {200, 40}), Control("Quick1", {320, 40})};
        screen.Icon = Control("HoldIcon", {1100, 120});
        tw::ui::RectTransform* task = Control("BtnOpenTask", {1150, 600});
        screen.Task = task->GetGameObject()->AddComponent<tw::ui::Button>();
        screen.Task->OnClick().AddListener([this] { log.push_back("task click"); });
        tw::GameObject* floating = tw::GameObject::Create("Floating");
        floating->GetTransform()->SetPosition(tw::Vector3(0, 0, 16));
        screen.FloatingObject = floating->GetTransform();
        // Copied after the controls, the guide becomes a later child of the canvas and lies above
        // them, which lets its mask catch their taps.
        tw::GameObject* go =
            tw::Instantiate(TemplateLibrary::Get(UIGuide::kTemplateName), canvas->GetTransform());
        ASSERT_NE(go, nullptr);
        screen.GuideView = go->GetComponent<UIGuide>();
        // Registered by address once its members are filled; TearDown has to clear it before the
        // fixture, and the screen with it, is gone.
        IGuideScreen::Set(&screen);
        Watch(world.Events().OnGuideChanged, "changed");
        Watch(world.Events().OnGuideCompleted, "completed");
        // Tests compare the whole log, so anything noted during setup has to go.
        log.clear();
    }
    void TearDown() override {
        IGuideScreen::Clear(&screen);
        GameGuide::GInstance.reset();
        WidgetTest::TearDown();
    }

    // A 100 x 100 control with its lower left corner at rAt.
    tw::ui::RectTransform* Control(const char* rName, tw::Vector2 rAt) {
        auto* rect = tw::ui::RectTransform::Create(rName);
        rect->SetParent(canvas, false);
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({100, 100});
        rect->SetAnchoredPosition(rAt);
        rect->GetGameObject()->AddComponent<tw::ui::Image>();
        return rect;
    }
    // Taps go through the pointer input at the control's centre, so the mask can block them as it
    // would a real finger. A failed assertion in here leaves this helper but not the calling test.
    void Tap(tw::ui::RectTransform* rControl) {
        tw::Vector2 at;
        ASSERT_TRUE(tw::ui::WidgetLocator::Centre(*rControl, at));
        Pointer(tw::PointerPhase::Down, at);
        Pointer(tw::PointerPhase::Up, at);
    }
    // The frame comes first so that game time has advanced when the guide's Update looks at it.
    void Step(double fSeconds) {
        Frame(fSeconds);
        Guide().Update();
    }
    GameGuide& Guide() { return *GameGuide::Instance(); }
    bool GuideShown() { return screen.GuideView->GetGameObject()->ActiveSelf(); }
    GuideMask& Mask() { return *screen.GuideView->Mask.Get(); }

    FakeScreen screen;
};

TEST_F(GuideStepsTest, TheTutorialIsPlayedByTapsOnTheHighlightedControls) {
    Guide().Start();
    ASSERT_EQ(Player().GuideStep, 0);
    ASSERT_TRUE(GuideShown());
    EXPECT_FLOAT_EQ(Mask().GetColor().a, 0.6f);
    // A tap outside the hole changes nothing.
    Tap(screen.Quick[1]);
    Step(0.5);
    auto* create = dynamic_cast<GuideStepCreateBuilding*>(Guide().CurStep());
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->State, ECreateBuildingStep::SelectQuickItem);
    EXPECT_TRUE(log.empty());

    // Step 0: the slot, then the tool's control; the pack gets the piece's ingredients.
    Tap(screen.Quick[0]);
    EXPECT_EQ(log, (CallLog{"look 0 0 1"}));
    EXPECT_FLOAT_EQ(Mask().GetColor().a, 0.0f) << "clear, still blocking";
    // Nothing was carried before, so the shortfall is the full cost of the piece: 4 wood and 2
    // rope.
    EXPECT_EQ(Player().GetItemCount(kWood, false), 4);
    EXPECT_EQ(Player().GetItemCount(kRope, false), 2);
    Tap(screen.Quick[1]);
    EXPECT_EQ(create->State, ECreateBuildingStep::SelectQuickItem) << "blocked by the mask";
    log.clear();
    Tap(screen.Icon);
    EXPECT_EQ(create->State, ECreateBuildingStep::Completed);
    EXPECT_FALSE(GuideShown());
    // The first half second leaves the step at 0; the second brings the wait to 1.0 and lets the
    // guide move on.
    Step(0.5);
    EXPECT_EQ(Player().GuideStep, 0) << "a second of game time after the press";
    Step(0.5);
    ASSERT_EQ(Player().GuideStep, 1);

    // Step 1: the floating object ahead, slot 1, the tool; the next item added ends it.
    EXPECT_EQ(log, (CallLog{"look 0 0 16", "changed 1"}));
    log.clear();
    Tap(screen.Quick[1]);
    // The object stands at (0, 0, 16), and the point looked at is half a unit lower.
    EXPECT_EQ(log, (CallLog{"look 0 -0.5 16"}));
    auto* floating = dynamic_cast<GuideStepGetFloating*>(Guide().CurStep());
    ASSERT_NE(floating, nullptr);
    // The same event is sent before and after the tool is pressed, and only the second one may end
    // the step.
    world.Events().BroadcastAddItem(kWood, 1);
    EXPECT_EQ(floating->State, ECreateBuildingStep::SelectQuickItem) << "not pressed yet";
    Tap(screen.Icon);
    world.Events().BroadcastAddItem(kWood, 1);
    EXPECT_EQ(floating->State, ECreateBuildingStep::Completed);
    EXPECT_FALSE(GuideShown());
    log.clear();
    // One half-second step is enough here, where the building step needed two.
    Step(0.5);
    ASSERT_EQ(Player().GuideStep, 2);
    EXPECT_EQ(floating->Floating.Get(), nullptr) << "forgotten on leaving";

    // Step 2: the task button, shown ahead of time, under the finger.
    EXPECT_EQ(log, (CallLog{"task button forced", "changed 2"}));
    EXPECT_TRUE(GuideShown());
    log.clear();
    Tap(tw::ui::RectTransform::Of(screen.Task->GetGameObject()));
    // The button's own listener still runs, and the same tap closes the guide view.
    EXPECT_EQ(log, (CallLog{"task click"}));
    EXPECT_FALSE(GuideShown());
    Step(0.5);
    Step(0.5);
    // The counter ends at 4 although 3 is the last change announced; the end is told by the
    // completed event instead.
    EXPECT_EQ(Player().GuideStep, 4);
    EXPECT_EQ(log, (CallLog{"task click", "changed 3", "completed"}));
    // The task step let go of the button.
    log.clear();
    Tap(tw::ui::RectTransform::Of(screen.Task->GetGameObject()));
    EXPECT_EQ(log, (CallLog{"task click"}));
}

TEST_F(GuideStepsTest, TheTopUpFillsOnlyTheShortfallAsOneStackInTheFirstEmptyPocketSlot) {
    Put(Pocket(0), kHelmet, 1);
    Put(Pocket(1), kWood, 3);
    int adds = 0;
    world.Events().OnAddItem +=
        Skerrow::Delegate<void(int32_t, int32_t)>([&adds](int32_t, int32_t) { ++adds; });
    // The piece costs 4 wood and 2 rope. With 3 wood held, 1 is missing, and it goes to slot 2,
    // the first empty one, instead of onto the stack in slot 1. The rope, missing entirely,
    // follows as a stack of 2 in slot 3.
    GuideStepCreateBuilding::TopUpIngredients();
    EXPECT_EQ(Pocket(1).Count, 3);
    EXPECT_EQ(Pocket(2).ItemId, kWood);
    EXPECT_EQ(Pocket(2).Count, 1);
    EXPECT_EQ(Pocket(3).ItemId, kRope);
    EXPECT_EQ(Pocket(3).Count, 2);
    EXPECT_EQ(adds, 0) << "no add event";
}

}  // namespace
}  // namespace Game::Tidewend
