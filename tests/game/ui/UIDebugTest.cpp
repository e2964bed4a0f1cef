/*
 * Checks the debug panel that lists the registered commands and runs them from its rows. The
 * fixture swaps in an empty global registry and builds a hidden panel with a scroll view around a
 * one-column grid. Tests register commands, open the panel with Switch, which lists them at that
 * moment, then act on the rows and look at what the callbacks received. The old registry comes
 * back in TearDown, so commands of one test do not reach the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/debug/Debugger.h"
#include "game/ui/widgets/UIDebug.h"
#include "game/ui/widgets/UIDebugItem.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using Strings = std::vector<std::string>;

// A hidden debug panel over a fresh command registry; its entries come from the pooled
// template, one per row of a one-column grid.
class UIDebugTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Kept so that TearDown can restore it; the shared pointer holds the old registry alive
        // meanwhile.
        previous = Debugger::GInstance;
        Debugger::GInstance = std::make_shared<Debugger>();
        debugger = Debugger::GInstance.get();

        tw::ui::RectTransform* rect = tw::ui::RectTransform::Create("Debug", canvas);
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        tw::ui::RectTransform* content = tw::ui::RectTransform::Create("Content", rect);
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({600, 400});
        auto* grid = content->GetGameObject()->AddComponent<tw::ui::GridLayoutGroup>();
        grid->SetCellSize({600, 40});
        // Keeps the rows below one another, each 600 wide, so the name and the input field of a
        // row can be tapped apart.
        grid->SetConstraint(tw::ui::GridConstraint::FixedColumnCount, 1);
        auto* view = rect->GetGameObject()->AddComponent<tw::ui::ScrollRect>();
        view->SetContent(content);
        panel = rect->GetGameObject()->AddComponent<UIDebug>();
        panel->DebugList.List = view;
        // Starts hidden, so the first Switch of a test opens the panel.
        rect->GetGameObject()->SetActive(false);
    }
    void TearDown() override {
        // The rows are pooled and go back before the base fixture is torn down.
        panel->DebugList.Clear();
        Debugger::GInstance = previous;
        WidgetTest::TearDown();
    }

    bool Shown() const { return panel->GetGameObject()->ActiveSelf(); }
    // Reads the rows as the list holds them, so it also works while the panel is hidden.
    Strings Names() const {
        Strings names;
        for (const auto& entry : panel->DebugList.ContentList())
            if (const auto* e = static_cast<const UIDebugItem*>(entry.Get()))
                names.push_back(e->Name.Get()->GetText());
        return names;
    }
    // Gives null beyond the end, so a test can assert that a row exists before using it.
    UIDebugItem* Entry(size_t i) const {
        const auto& list = panel->DebugList.ContentList();
        return i < list.size() ? static_cast<UIDebugItem*>(list[i].Get()) : nullptr;
    }
    static tw::GameObject* InputObject(const UIDebugItem* e) {
        return e->Input.Get()->GetGameObject();
    }
    static tw::ui::RectTransform* RectOf(tw::GameObject* go) {
        return go->GetComponent<tw::ui::RectTransform>();
    }
    // The edit is queued first and read by the focused field during the frame. BeginFrame comes
    // only after that, so a field must have the focus before this is called.
    void Type(const std::string& text) {
        tw::Input::AddTextEdit({tw::TextEditKind::Insert, text});
        Frame(1.0 / 60.0);
        tw::Input::BeginFrame();
    }

    std::shared_ptr<Debugger> previous;
    Debugger* debugger = nullptr;
    UIDebug* panel = nullptr;
};

TEST_F(UIDebugTest, SwitchShowsAndListsTheCommandsAfreshAndHidesAgain) {
    debugger->AddDebug("first", [] {});
    debugger->AddDebug("second", [](int32_t) {});
    panel->Switch();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Names(), (Strings{"first", "second"}));

    debugger->AddDebug("third", [](const std::string&) {});
    panel->Switch();
    // Hiding keeps the two old rows in the list; the third command shows up only at the next
    // opening.
    EXPECT_FALSE(Shown());
    // Listed only when it opens.
    EXPECT_EQ(Names().size(), 2u);
    panel->Switch();
    EXPECT_EQ(Names(), (Strings{"first", "second", "third"}));
    panel->BtnClose();
    EXPECT_FALSE(Shown());
    // Closing a hidden panel leaves it hidden, where Switch would have opened it.
    panel->BtnClose();
    EXPECT_FALSE(Shown());
}

TEST_F(UIDebugTest, OnlyCommandsWithAnArgumentShowAnEmptiedField) {
    debugger->AddDebug("plain", [] {});
    debugger->AddDebug("count", [](int32_t) {});
    panel->Switch();
    // A second row implies a first one, so this covers both entries used below.
    ASSERT_NE(Entry(1), nullptr);
    EXPECT_FALSE(InputObject(Entry(0))->ActiveSelf());
    EXPECT_TRUE(InputObject(Entry(1))->ActiveSelf());
    Entry(1)->Input.Get()->SetText("5");
    // Closes and opens again: the rows are filled afresh, and the 5 left in the field must not
    // survive that.
    panel->Switch();
    panel->Switch();
    EXPECT_EQ(Entry(1)->Input.Get()->GetText(), "");
}

TEST_F(UIDebugTest, TheRowRunsTheCommandWithTheTypedArgument) {
    std::vector<int32_t> counts;
    debugger->AddDebug("count", [&](int32_t n) { counts.push_back(n); });
    panel->Switch();
    UIDebugItem* e = Entry(0);
    ASSERT_NE(e, nullptr);
    // The tap gives the field the focus, without which the typed text would have no receiver.
    ASSERT_TRUE(tw::ui::EventSystem::TapCentre(RectOf(InputObject(e))));
    EXPECT_TRUE(e->Input.Get()->IsFocused());
    Type("12");
    // The name's side of the row is its button.
    tw::ui::RectTransform* name = RectOf(e->Name.Get()->GetGameObject());
    ASSERT_TRUE(tw::ui::EventSystem::TapCentre(name));
    // The text "12" reaches the callback as the number 12, and just once.
    EXPECT_EQ(counts, (std::vector<int32_t>{12}));
}

TEST_F(UIDebugTest, ACommandWithoutArgumentGetsNoTextAndOneWithoutCallbackDoesNothing) {
    Strings args;
    debugger->AddDebug("echo", [&](const std::string& s) { args.push_back("echo:" + s); });
    // Pushed into the list by hand, since AddDebug takes a callback and this item must have none.
    // The rows are then 0 echo, 1 bare and 2 plain.
    DebugItem bare;
    bare.Name = "bare";
    debugger->DebugList.push_back(bare);
    DebugItem plain;
    plain.Name = "plain";
    plain.DoActionCallback = [&](const std::string& s) { args.push_back("plain:" + s); };
    debugger->DebugList.push_back(plain);
    panel->Switch();
    ASSERT_NE(Entry(2), nullptr);
    Entry(0)->Input.Get()->SetText("hi");
    Entry(0)->DoAction();
    // A hidden field's text is not passed on.
    Entry(2)->Input.Get()->SetText("stale");
    Entry(2)->DoAction();
    Entry(1)->DoAction();
    // Plain gets an empty string although its hidden field says "stale", and bare adds no entry at
    // all.
    EXPECT_EQ(args, (Strings{"echo:hi", "plain:"}));
}

TEST_F(UIDebugTest, ACommandThatAddsCommandsOrReopensThePanelRunsSafely) {
    int runs = 0;
    // The callback adds commands to the registry it was started from and then hides and reopens
    // the panel, which rebuilds the row being run. DoAction has to survive both, so it must not
    // rely on its row or on the registry's storage staying as they were.
    debugger->AddDebug("grow", [&] {
        ++runs;
        for (int i = 0; i < 20; ++i)
            debugger->AddDebug("more" + std::to_string(i), [] {});
        panel->Switch();
        panel->Switch();
    });
    panel->Switch();
    ASSERT_NE(Entry(0), nullptr);
    Entry(0)->DoAction();
    EXPECT_EQ(runs, 1);
    // The command itself and the twenty it added, listed by the second Switch.
    EXPECT_EQ(Names().size(), 21u);
}

}  // namespace
}  // namespace Game::Tidewend
