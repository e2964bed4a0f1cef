/*
 * Drives the stack-splitting dialog from opening to answer, checking its title, label, slider and
 * callbacks. The tests fill pocket slots, point a request at one of them and pass it to the
 * dialog, which answers through the request's OnOk or OnCancel delegate. Some tests send pointer
 * input through the real event system, while others call the click handlers directly. The expected
 * amounts all fit 1 + floor(value * (count - 1)), where value is the slider position from 0 to 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLocator.h"
#include "framework/core/Delegate.h"
#include "game/hub/GameEvent.h"
#include "game/hub/UIItemSplitData.h"
#include "game/player/MPlayer.h"
#include "game/player/MPlayerUtility.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/panels/UIItemSplit.h"
#include "game/ui/widgets/ButtonClickSound.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// The dialog copied from its template onto the canvas, started, and driven through the
// real event system.
class UIItemSplitTest : public WidgetTest {
  protected:
    // Builds a fresh dialog for each test. A failed ASSERT here keeps the test body from running,
    // so the bodies use the dialog pointer without checking it. The closing frame lets the copy
    // start before a request reaches it.
    void SetUp() override {
        WidgetTest::SetUp();
        tw::GameObject* go = tw::Instantiate(TemplateLibrary::Get(UIItemSplit::kTemplateName),
                                             canvas->GetTransform());
        ASSERT_NE(go, nullptr);
        dialog = go->GetComponent<UIItemSplit>();
        ASSERT_NE(dialog, nullptr);
        Frame(0.1);
    }

    // A request that notes its answers under rName.
    void Listen(UIItemSplitData& rRequest, const std::string& rName) {
        // The name is captured by value because the delegate outlives this call, and callers may
        // pass a literal that becomes a temporary string.
        rRequest.OnOk += Skerrow::Delegate<void(UIItemSplitData*, int32_t)>(
            [this, rName](UIItemSplitData*, int32_t nNum) {
                answers.push_back(rName + " ok " + std::to_string(nNum));
            });
        rRequest.OnCancel += Skerrow::Delegate<void(UIItemSplitData*)>(
            [this, rName](UIItemSplitData*) { answers.push_back(rName + " cancel"); });
    }
    // As the main screen does: show, then refresh.
    void Open(UIItemSplitData* rRequest) {
        // Activation has to come before Refresh, since Refresh hides the dialog again when it
        // refuses a request. In the opposite order a refused request would end up visible.
        dialog->GetGameObject()->SetActive(true);
        dialog->Refresh(rRequest);
        Frame(0.1);
    }
    bool Shown() const { return dialog->GetGameObject()->ActiveInHierarchy(); }
    // A null part counts as not shown, so callers need no check of their own.
    static bool Shown(tw::Component* rPart) {
        return rPart != nullptr && rPart->GetGameObject()->ActiveInHierarchy();
    }
    std::string NumText() const { return dialog->Num.Get()->GetText(); }

    void PressAt(tw::Vector2 rAt) {
        Pointer(tw::PointerPhase::Down, rAt);
        Pointer(tw::PointerPhase::Up, rAt);
    }
    // The bar's handle dragged from fFrom to fTo of its width; past the ends it stops there.
    void DragBar(float fFrom, float fTo) {
        // The box is read at the time of the call, so the drag follows the bar's current layout.
        // Fractions outside 0 to 1 give points beyond the bar: 1.2 ends a fifth of its width past
        // the right edge.
        const tw::Rect box = tw::ui::WidgetLocator::ScreenBox(
            *tw::ui::RectTransform::Of(dialog->Progress.Get()->GetGameObject()));
        const float y = box.y + box.height / 2;
        DragAndDrop({box.x + box.width * fFrom, y}, {box.x + box.width * fTo, y});
    }

    UIItemSplit* dialog = nullptr;
    // Answers are kept in the order they arrive, so one comparison covers who answered, with what
    // amount, and that nobody else did.
    CallLog answers;
};

TEST_F(UIItemSplitTest, OpensInTheMiddleOfTheStackAndWithoutSliderForOne) {
    struct Case {
        const char* name;
        int32_t count;
        bool discard;
        const char* title;
        bool slider;
        float value;
        const char* num;
        int32_t chosen;
    };
    // The slider opens at one half, and the amount is rounded down from there: for 10 it is 1 +
    // floor(0.5 * 9) = 5, for 2 it is 1 + floor(0.5) = 1, and for 3 it is 1 + floor(1.0) = 2. A
    // single item leaves nothing to choose, so its value is 1.0 and both slider and label are
    // hidden.
    const Case cases[] = {
        {"a split of 10 opens at 5/10", 10, false, "拆分", true, 0.5f, "5/10", 5},
        {"a discard of 10 asks how many", 10, true, "你要丢弃多少个？", true, 0.5f, "5/10", 5},
        {"a stack of 2 opens at 1", 2, false, "拆分", true, 0.5f, "1/2", 1},
        {"a stack of 3 opens at 2", 3, true, "你要丢弃多少个？", true, 0.5f, "2/3", 2},
        {"a stack of 1 reads 1 with no slider", 1, false, "拆分", false, 1.0f, "1/1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(Pocket(0), kWood, c.count);
        UIItemSplitData request;
        request.Slot = &Pocket(0);
        request.IsDiscard = c.discard;
        // The slider is left where an earlier request put it.
        dialog->Progress.Get()->SetValue(0.25f);
        Open(&request);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(dialog->Title.Get()->GetText(), c.title);
        // Compares addresses: the slot widget must show the pocket slot itself, not a copy of its
        // content.
        EXPECT_EQ(dialog->ItemSlot.Get()->Data, &Pocket(0));
        EXPECT_FALSE(dialog->ItemSlot.Get()->IsSelected());
        // Differs from the 0.25 set above, which shows that opening a request resets the slider.
        EXPECT_FLOAT_EQ(dialog->Progress.Get()->GetValue(), c.value);
        EXPECT_EQ(Shown(dialog->Progress.Get()), c.slider);
        EXPECT_EQ(Shown(dialog->Num.Get()), c.slider);
        // The label's text is expected even for a stack of 1, where the label itself is hidden.
        EXPECT_EQ(NumText(), c.num);
        EXPECT_EQ(dialog->ChosenNum(), c.chosen);
    }
}

TEST_F(UIItemSplitTest, TheSliderChoosesFromOneToTheWholeStack) {
    struct Case {
        const char* name;
        float value;
        const char* num;
    };
    // Ten items leave nine steps between 1 and 10, so the amount changes at multiples of one
    // ninth. 0.11 * 9 = 0.99 still rounds down to 0 and gives 1, while 0.99 * 9 = 8.91 gives 9.
    // The small addition to 1/9 keeps float rounding from dropping the product below 1.
    const Case cases[] = {
        {"the start is 1", 0.0f, "1/10"},
        {"just below a ninth stays at 1", 0.11f, "1/10"},
        {"a ninth is 2", 1.0f / 9.0f + 1e-6f, "2/10"},
        {"just below the end is 9", 0.99f, "9/10"},
        {"the end is the whole stack", 1.0f, "10/10"},
    };
    Put(Pocket(0), kWood, 10);
    UIItemSplitData request;
    request.Slot = &Pocket(0);
    Open(&request);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame runs between setting the value and reading the label, so the label has to
        // follow the slider's change at once.
        dialog->Progress.Get()->SetValue(c.value);
        EXPECT_EQ(NumText(), c.num);
    }
}

TEST_F(UIItemSplitTest, MovingTheSliderToTheEndSplitsTheWholeStackIntoAnEmptySlot) {
    // Pocket 0 is emptied so that the split has a known free slot to land in.
    Put(Pocket(0), 0, 0);
    Put(Pocket(1), kWood, 10);
    UIItemSplitData request;
    request.Slot = &Pocket(1);
    // Captures nothing and works from the request it is handed, so the slot being split is the one
    // the dialog answered for.
    request.OnOk += Skerrow::Delegate<void(UIItemSplitData*, int32_t)>(
        [](UIItemSplitData* rRequest, int32_t nNum) {
            MPlayer::Instance()->DoSplitItem(rRequest->Slot, nNum);
        });
    Open(&request);
    ASSERT_EQ(NumText(), "5/10");
    // The drag ends beyond the bar, which must give exactly 1.0 and so the full 10 rather than 9.
    DragBar(0.5f, 1.2f);
    EXPECT_EQ(NumText(), "10/10");
    Tap(dialog->Ok.Get());
    EXPECT_FALSE(Shown());
    // Splitting off the whole amount acts as a move: the source slot ends empty and the ten pieces
    // lie in pocket 0.
    EXPECT_TRUE(Pocket(1).IsEmpty());
    EXPECT_EQ(Pocket(0).ItemId, kWood);
    EXPECT_EQ(Pocket(0).Count, 10);
}

TEST_F(UIItemSplitTest, ANewRequestReplacesAnOpenOneWhichGetsNoAnswer) {
    Put(Pocket(0), kWood, 10);
    Put(Pocket(1), kRope, 4);
    UIItemSplitData first, second, third;
    for (UIItemSplitData* r : {&first, &second, &third})
        r->Slot = &Pocket(0);
    // Overrides the slot given in the loop, so the second request differs from the first in item
    // and count and a stale label would show.
    second.Slot = &Pocket(1);
    Listen(first, "first");
    Listen(second, "second");
    Listen(third, "third");

    Open(&first);
    Open(&second);
    // Four ropes at the middle give 1 + floor(0.5 * 3) = 2. The first request's ten would have
    // read 5/10.
    EXPECT_EQ(NumText(), "2/4") << "the new request's stack";
    Tap(dialog->Ok.Get());
    EXPECT_FALSE(Shown());
    Open(&third);
    Tap(dialog->Cancel.Get());
    EXPECT_FALSE(Shown());
    // The first request is missing altogether: being replaced does not count as a cancel. The
    // second has one entry, so the later cancel reached the third request alone.
    EXPECT_EQ(answers, (CallLog{"second ok 2", "third cancel"}));
}

TEST_F(UIItemSplitTest, AnAnsweredRequestIsNotAnsweredAgain) {
    Put(Pocket(0), kWood, 6);
    UIItemSplitData request;
    request.Slot = &Pocket(0);
    Listen(request, "request");
    Open(&request);
    // The handlers are called directly because the first answer hides the dialog, and the repeat
    // calls must arrive regardless. Six pieces at the middle give 1 + floor(2.5) = 3.
    dialog->OnClickOk();
    // A second press that reached the dialog before it was hidden, or a later cancel.
    dialog->OnClickOk();
    dialog->OnClickCancel();
    EXPECT_EQ(answers, (CallLog{"request ok 3"}));
}

TEST_F(UIItemSplitTest, ARequestWithoutAStackIsRefusedAndHidesTheDialog) {
    UIItemSplitData noSlot;
    UIItemSplitData emptySlot;
    Put(Pocket(2), 0, 0);
    emptySlot.Slot = &Pocket(2);
    struct Case {
        const char* name;
        UIItemSplitData* request;
    };
    const Case cases[] = {
        {"no request", nullptr}, {"no slot", &noSlot}, {"an empty slot", &emptySlot}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that the count below means one error per refusal, not a running
        // total.
        capture.Clear();
        if (c.request != nullptr)
            Listen(*c.request, c.name);
        Open(c.request);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(dialog->Data(), nullptr);
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].level, tw::LogLevel::Error);
        // After a refusal the dialog holds no request, so pressing either button must do nothing.
        // The log is checked once after the loop and covers the three cases together.
        dialog->OnClickOk();
        dialog->OnClickCancel();
    }
    EXPECT_TRUE(answers.empty());
}

// The discard path of the trash: the player's utility asks, a stand-in for the main screen
// opens the dialog, and its OK discards the chosen amount.
TEST_F(UIItemSplitTest, TheDiscardRequestOfThePlayerDiscardsTheChosenAmount) {
    // SetUp leaves the dialog as instantiated, so it is hidden here to make sure that the player's
    // request is what shows it.
    dialog->GetGameObject()->SetActive(false);
    world.Events().OnItemSplitUI += Skerrow::Delegate<void(UIItemSplitData*)>(
        [this](UIItemSplitData* rRequest) { Open(rRequest); });
    Put(Pocket(0), kWood, 6);
    MPlayerUtility::DiscardItem(&Pocket(0));
    ASSERT_TRUE(Shown());
    EXPECT_EQ(dialog->Title.Get()->GetText(), "你要丢弃多少个？");
    EXPECT_EQ(NumText(), "3/6");
    // Ending left of the bar gives 0, which still means one piece: the slider cannot choose zero.
    // Discarding that one leaves 5 of the 6.
    DragBar(0.5f, -0.2f);
    EXPECT_EQ(NumText(), "1/6");
    Tap(dialog->Ok.Get());
    EXPECT_EQ(Pocket(0).Count, 5);
    EXPECT_FALSE(Shown());
}

TEST_F(UIItemSplitTest, TheTemplateWiresItsPartsAndEveryButtonClicksASound) {
    // Looks at the template itself rather than the copy made in SetUp, so the wiring checked is
    // what later copies start from.
    const tw::GameObject* original = TemplateLibrary::Get(UIItemSplit::kTemplateName);
    ASSERT_NE(original, nullptr);
    const auto* parts = original->GetComponent<UIItemSplit>();
    ASSERT_NE(parts, nullptr);
    EXPECT_TRUE(parts->Title && parts->ItemSlot && parts->Progress && parts->Num && parts->Ok &&
                parts->Cancel);
    EXPECT_FALSE(parts->ItemSlot.Get()->AllowDrag) << "the shown stack cannot be dragged away";
    for (tw::ui::Button* b : original->GetComponentsInChildren<tw::ui::Button>(true))
        EXPECT_NE(b->GetGameObject()->GetComponent<ButtonClickSound>(), nullptr)
            << b->GetGameObject()->GetName();
    // The main screen may take it from the template pool as well.
    EXPECT_NE(map->TAlloc<UIItemSplit>(UIItemSplit::kTemplateName), nullptr);
    EXPECT_EQ(capture.Count(tw::LogLevel::Error), 0);
}

}  // namespace
}  // namespace Game::Tidewend
