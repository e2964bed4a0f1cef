/*
 * Drives the UI controls with simulated taps and touches at screen positions, then checks their
 * values, their layout and the events they raised. Widgets are placed under a shared root, and
 * input goes through EventSystem, so hit testing, drag thresholds and routing take part in the
 * result. Listeners append to vectors, which the tests clear after their preparations so that only
 * the step under test is counted. Positions grow upwards in y, which matters for the scrolling
 * numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/InputAdapter.h"
#include "engine/input/OnScreenStick.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace tw::ui {
namespace {

class ControlsTest : public UiFixture {
  protected:
    void Tap(Vector2 at) { EventSystem::Tap(at, 0); }
    // Sends one step of a gesture. A drag takes a Down, then one or more Moves, then an Up, all
    // with the same leading 0.
    void Touch(PointerPhase phase, Vector2 at) { EventSystem::Process({0, phase, at}); }
};

TEST_F(ControlsTest, ButtonListenersAreAddedRemovedAndClearedAndRunInOrder) {
    // Spans x 100 to 200 and y 100 to 150, so the taps at {150, 125} hit its centre.
    RectTransform* rt = Widget("Button", root, {100, 100}, {100, 50});
    rt->GetGameObject()->AddComponent<Image>();
    Button* button = rt->GetGameObject()->AddComponent<Button>();
    std::vector<std::string> log;
    int first = button->OnClick().AddListener([&] { log.push_back("first"); });
    // Declared before the listener, which captures it by reference and reads it when it runs; by
    // then it holds the id that AddListener returned.
    int self = 0;
    self = button->OnClick().AddListener([&] {
        log.push_back("once");
        // Removes the running listener from inside its own call, which must neither upset the
        // raise in progress nor let it run again.
        button->OnClick().RemoveListener(self);
        // Added during the raise: waits for the next one.
        button->OnClick().AddListener([&] { log.push_back("late"); });
    });
    Tap({150, 125});
    EXPECT_EQ(log, (std::vector<std::string>{"first", "once"}));
    log.clear();
    EXPECT_TRUE(button->OnClick().RemoveListener(first));
    // The id is already gone, so a second removal reports false and does nothing else.
    EXPECT_FALSE(button->OnClick().RemoveListener(first));
    Tap({150, 125});
    // The first listener was just removed and the second removed itself, so only the one added
    // during the previous tap is left.
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
    log.clear();
    button->OnClick().RemoveAllListeners();
    EXPECT_EQ(button->OnClick().ListenerCount(), 0u);
    Tap({150, 125});
    EXPECT_TRUE(log.empty());
}

TEST_F(ControlsTest, AButtonThatIsNotInteractableDoesNotClick) {
    RectTransform* rt = Widget("Button", root, {100, 100}, {100, 50});
    rt->GetGameObject()->AddComponent<Image>();
    Button* button = rt->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    // Three taps follow: with the button off, with the button on but a group on its parent off,
    // and with both on. Only the last may count, so the button's own flag is not enough.
    button->SetInteractable(false);
    Tap({150, 125});
    button->SetInteractable(true);
    auto* group = root->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap({150, 125});
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    Tap({150, 125});
    EXPECT_EQ(clicks, 1);
}

class SliderTest : public ControlsTest {
  protected:
    void SetUp() override {
        // The base setup comes first, before root is used as the parent.
        ControlsTest::SetUp();
        RectTransform* rt = Widget("Slider", root, {100, 100}, {200, 20});
        rt->GetGameObject()->AddComponent<Image>();
        slider = rt->GetGameObject()->AddComponent<Slider>();
        RectTransform* area = RectTransform::Create("Fill Area", rt);
        area->StretchToParent();
        fill = RectTransform::Create("Fill", area);
        fill->StretchToParent();
        // The slider sizes the fill through its anchors, which are relative to the fill area; that
        // area covers the whole slider.
        slider->SetFillRect(fill);
        slider->OnValueChanged().AddListener([this](float v) { raised.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> raised;
};

// One row: start is put in place silently, set is passed to SetValue, value is the expected result
// and raises tells whether the event must fire.
struct SliderCase {
    const char* name;
    float min, max;
    bool whole;
    float start;
    float set;
    float value;
    bool raises;
};

TEST_F(SliderTest, EveryActualChangeRaisesTheEventAndNoOtherDoes) {
    const SliderCase cases[] = {
        {"a new value", 0, 1, false, 0, 0.5f, 0.5f, true},
        {"the same value", 0, 1, false, 0.5f, 0.5f, 0.5f, false},
        {"above the range clamps", 0, 1, false, 0.5f, 2, 1, true},
        {"clamped to where it is", 0, 1, false, 1, 3, 1, false},
        {"whole numbers round", 0, 10, true, 0, 3.4f, 3, true},
        {"rounds onto the same", 0, 10, true, 3, 3.4f, 3, false},
    };
    for (const SliderCase& c : cases) {
        slider->SetRange(c.min, c.max);
        slider->SetWholeNumbers(c.whole);
        // The range and rounding are set first, because start is meant for them and changing them
        // can move the old value. Clearing afterwards leaves only what SetValue raises. With whole
        // numbers, 3.4 becomes 3, which is a change from 0 but not from 3.
        slider->SetValueWithoutNotify(c.start);
        raised.clear();
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->GetValue(), c.value) << c.name;
        EXPECT_EQ(raised.size(), c.raises ? 1u : 0u) << c.name;
    }
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueWithoutAThreshold) {
    slider->SetValue(0);
    raised.clear();
    // The slider runs from x 100 to 300, so 150 gives 50 / 200 = 0.25 and 152 gives 0.26. 400
    // would give 1.5 and clamps to 1. The Up at the same place raises nothing more.
    Touch(PointerPhase::Down, {150, 110});
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f);
    Touch(PointerPhase::Move, {152, 110});  // under the drag threshold: still moves
    Touch(PointerPhase::Move, {400, 110});  // off the slider: clamps
    Touch(PointerPhase::Up, {400, 110});
    EXPECT_EQ(raised, (std::vector<float>{0.25f, 0.26f, 1.0f}));
    // The fill spans to the value.
    slider->SetValue(0.5f);
    // Half of the 200 units of width.
    EXPECT_NEAR(fill->GetRect().width, 100, 1e-3f);
    EXPECT_EQ(fill->GetAnchorMax().x, 0.5f);
}

TEST_F(SliderTest, ANewRangeClampsTheValueAndRaises) {
    slider->SetRange(0, 10);
    slider->SetValue(8);
    raised.clear();
    // The value 8 no longer fits and becomes 5, which is a real change and so raises once.
    slider->SetRange(0, 5);
    EXPECT_EQ(raised, (std::vector<float>{5.0f}));
    slider->SetRange(6, 5);  // refused
    // The refused range has its minimum above its maximum, so the earlier minimum of 0 stays.
    EXPECT_EQ(slider->GetMinValue(), 0);
}

// A view spanning y 100 to 200 with content 400 high hung from its top edge. The content starts
// with its top at 200 and can travel 400 - 100 = 300 units before its bottom meets the view's.
class ScrollTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        view = Widget("View", root, {100, 100}, {100, 100});
        view->GetGameObject()->AddComponent<Image>();
        view->GetGameObject()->AddComponent<Mask>();
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        content = RectTransform::Create("Content", view);
        // Anchored along the top edge of the view and stretched across its width, so the size
        // delta below adds nothing to the width and gives the height of 400.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({0, 400});
        scroll->SetContent(content);
        scroll->OnValueChanged().AddListener([this](Vector2 p) { moves.push_back(p.y); });
    }
    // The bounds give the lower edge, so adding the height gives the top. The 400 has to match the
    // height set in SetUp.
    float ContentTop() { return RectTransformUtility::ScreenBounds(*content, nullptr).y + 400; }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> moves;
};

TEST_F(ScrollTest, DraggingMovesTheContentInsideTheView) {
    // A vertical position of 1 means scrolled to the top and 0 to the bottom.
    EXPECT_NEAR(scroll->GetNormalizedPosition().y, 1, 1e-4f);
    Touch(PointerPhase::Down, {150, 150});
    Touch(PointerPhase::Move, {150, 200});  // begins at 50 units, moves 50 up
    EXPECT_NEAR(ContentTop(), 250, 1e-3f);
    Touch(PointerPhase::Move, {150, 1000});  // past the end: the bottoms meet
    // The view's bottom is at 100, so content 400 high ends with its top at 500.
    EXPECT_NEAR(ContentTop(), 500, 1e-3f);
    EXPECT_NEAR(scroll->GetNormalizedPosition().y, 0, 1e-4f);
    Touch(PointerPhase::Move, {150, -1000});  // past the start: the tops meet
    Touch(PointerPhase::Up, {150, -1000});
    EXPECT_NEAR(ContentTop(), 200, 1e-3f);
    // The three Moves each changed the position and raised once; the Up did not. The first went 50
    // of the 300 units down from 1, which leaves about 0.833.
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_NEAR(moves[0], 1 - 50.0f / 300.0f, 1e-4f);
}

TEST_F(ScrollTest, AnEntryThatDeclinesItsDragHandsItToTheScrollView) {
    // An entry that drags only when told: here it declines, as an empty slot does.
    class Entry : public Behaviour, public IBeginDragHandler, public IDragHandler {
      public:
        // Has to stay 0: once the entry has declined, the later drag steps belong to the scroll
        // view.
        int drags = 0;
        void OnBeginDrag(PointerEventData& e) override { e.DeclineDrag(); }
        void OnDrag(PointerEventData&) override { ++drags; }
    };
    RectTransform* rt = RectTransform::Create("Entry", content);
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({0, 50});
    rt->GetGameObject()->AddComponent<Image>();
    Entry* entry = rt->GetGameObject()->AddComponent<Entry>();
    // The entry fills the top 50 units of the content, y 150 to 200, so this press lands on it and
    // not on bare content. The 50 units of movement then lift the content from 200 to 250.
    Touch(PointerPhase::Down, {150, 180});
    Touch(PointerPhase::Move, {150, 230});
    Touch(PointerPhase::Up, {150, 230});
    EXPECT_EQ(entry->drags, 0);
    EXPECT_NEAR(ContentTop(), 250, 1e-3f);
}

TEST_F(ScrollTest, TheNormalizedPositionPlacesTheContent) {
    // Half of the 300 units of travel lifts the top from 200 to 350. The horizontal part has no
    // effect on the checks, as that direction is switched off.
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(ContentTop(), 350, 1e-3f);
    EXPECT_NEAR(scroll->GetNormalizedPosition().y, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace tw::ui

namespace tw::ui {
namespace {

TEST_F(ControlsTest, TheStickWidgetFeedsTheTouchStickAndKeysTapTheirButtons) {
    RectTransform* pad = Widget("Stick", root, {0, 0}, {400, 400});
    pad->GetGameObject()->AddComponent<Image>();
    auto* joystick = pad->GetGameObject()->AddComponent<OnScreenJoystick>();
    // The stick value is the distance moved divided by this radius: 50 units give 0.5, and 700
    // units are limited to 1. The press is at the centre of the pad, so the distance starts from
    // 0.
    joystick->SetRadius(100);
    EXPECT_FALSE(InputAdapter::TouchFallback());  // the canvas took the touches
    Touch(PointerPhase::Down, {200, 200});
    EXPECT_TRUE(InputAdapter::TouchStick().IsHeld());
    Touch(PointerPhase::Move, {250, 200});  // no threshold for the stick
    EXPECT_NEAR(InputAdapter::TouchStick().Value().x, 0.5f, 1e-4f);
    Touch(PointerPhase::Move, {900, 200});  // off the pad: still its drag
    EXPECT_NEAR(InputAdapter::TouchStick().Value().x, 1.0f, 1e-4f);
    Touch(PointerPhase::Up, {900, 200});
    // The release ends the hold even though it happens far outside the pad.
    EXPECT_FALSE(InputAdapter::TouchStick().IsHeld());

    RectTransform* rt = Widget("Pack", root, {1000, 600}, {80, 80});
    rt->GetGameObject()->AddComponent<Image>();
    int clicks = 0;
    rt->GetGameObject()->AddComponent<Button>()->OnClick().AddListener([&] { ++clicks; });
    EXPECT_TRUE(EventSystem::TapCentre(rt));
    rt->GetGameObject()->SetActive(false);
    // An inactive button cannot be tapped: the call reports false, and the click count stays at
    // the 1 from the tap before.
    EXPECT_FALSE(EventSystem::TapCentre(rt));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tw::ui
