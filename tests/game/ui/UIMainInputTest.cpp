/*
 * Feeds key presses to the main screen's desktop input and checks which widget reacts, which mode
 * the screen enters and whether the pointer is captured. Each press is written into the input
 * state and followed by an application frame, so the results come from the normal frame update.
 * Screen mode, the world's camera permission and blank-screen clicks together decide the capture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputAdapter.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIMainInput.h"
#include "game/world/MWorld.h"
#include "tests/game/ui/UIMainTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// The screen with its desktop input; keys are pressed for one frame.
class UIMainInputTest : public UIMainTest {
  protected:
    void SetUp() override {
        // The guide step is set after the base set-up has made the player and before Build creates
        // the screen, so the screen starts with the tutorial done.
        UIMainTest::SetUp();
        // A finished tutorial shows the pack button.
        Player().GuideStep = 4;
        Build();
        tw::ui::RectTransform* pack =
            screen->BtnOpenPack.Get()->GetComponent<tw::ui::RectTransform>();
        // With anchors and pivot at zero, the anchored position is the offset of the button's
        // corner from the parent's corner. The button then covers 1100 to 1180 on one axis and 500
        // to 580 on the other.
        pack->SetAnchors({0, 0}, {0, 0});
        pack->SetPivot({0, 0});
        pack->SetAnchoredPosition({1100, 500});
        pack->SetSizeDelta({80, 80});
        auto* button = screen->BtnOpenPack.Get()->AddComponent<tw::ui::Button>();
        // The authored button's click (a message to the screen).
        button->OnClick().AddListener([this] { screen->OnOpenPack(); });
        screen->BtnOpenPack.Get()->AddComponent<tw::ui::Image>();
        input = screen->GetGameObject()->AddComponent<UIMainInput>();
        tw::Input::SetFocus(true);
        Frame(kFrame);
    }
    // Takes two application frames, one with the key down and one with it up. Each BeginFrame
    // comes before its SetKey so that the change belongs to the frame that is about to run.
    void Press(tw::Key nKey) {
        tw::Input::BeginFrame();
        tw::Input::SetKey(nKey, true);
        StepKeepingInput();
        tw::Input::BeginFrame();
        tw::Input::SetKey(nKey, false);
        StepKeepingInput();
    }
    // A frame whose input the test fed already.
    void StepKeepingInput() {
        clock->Advance(kFrame);
        app->Frame();
    }

    UIMainInput* input = nullptr;
};

TEST_F(UIMainInputTest, KeysTapTheirWidgetsButNotWhileATextFieldHasTheFocus) {
    // Slots are counted from zero, so key 2 belongs to index 1. The comparison below is by
    // pointer: the held slot must be that very slot.
    Player().QuickSlotList[1]->Fill(kHook, 1);
    Press(tw::Key::Num2);
    EXPECT_EQ(Player().HoldSlot.get(), Player().QuickSlotList[1].get()) << "2 selects quick slot 2";
    Press(tw::Key::Tab);
    EXPECT_EQ(screen->Mode(), EUIMainShowMode::Pack);

    auto* field = Widget("Field", root, {600, 600}, {200, 40})
                      ->GetGameObject()
                      ->AddComponent<tw::ui::InputField>();
    field->ActivateInputField();
    ASSERT_TRUE(field->IsFocused());
    // Tab toggles the pack, so without the focus check this press would have gone back to Main.
    // The same key does so below once the field lets go.
    Press(tw::Key::Tab);
    EXPECT_EQ(screen->Mode(), EUIMainShowMode::Pack) << "typing, not a game key";
    field->DeactivateInputField();
    Press(tw::Key::Tab);
    EXPECT_EQ(screen->Mode(), EUIMainShowMode::Main);
    EXPECT_EQ(UIMainInput::KeyWidget(*screen, tw::Key::Num8), nullptr) << "no eighth widget";
}

TEST_F(UIMainInputTest, TheMouseIsCapturedOnlyWhileTheWorldAllowsControlAndEscapeFreesIt) {
    EXPECT_FALSE(tw::InputAdapter::TouchFallback()) << "the interface takes the touches";
    EXPECT_TRUE(tw::Input::IsPointerCaptured());
    screen->SwitchMode(EUIMainShowMode::Pack);
    Frame(kFrame);
    EXPECT_FALSE(tw::Input::IsPointerCaptured()) << "a panel takes the pointer";
    screen->SwitchMode(EUIMainShowMode::Main);
    // The screen is back in Main here, so the camera permission is the one condition that differs.
    MWorld::Instance()->AllowControlCamera = false;
    Frame(kFrame);
    EXPECT_FALSE(tw::Input::IsPointerCaptured()) << "the camera is held";
    MWorld::Instance()->AllowControlCamera = true;
    Frame(kFrame);
    ASSERT_TRUE(tw::Input::IsPointerCaptured());

    std::vector<int> clicks;
    GameEvent::Instance()->OnBlankScreenClick.Subscribe(
        Skerrow::Delegate<void()>([&clicks] { clicks.push_back(1); }));
    // A blank-screen click normally captures the pointer, so Escape must leave it free despite the
    // click it raises itself.
    Press(tw::Key::Escape);
    EXPECT_EQ(clicks.size(), 1u) << "Escape is a blank-screen click";
    EXPECT_FALSE(tw::Input::IsPointerCaptured()) << "and leaves the pointer free";
    // Mode and camera permission would allow capture again, yet a further frame must not take the
    // pointer back until a click asks for it.
    Frame(kFrame);
    EXPECT_FALSE(tw::Input::IsPointerCaptured());
    GameEvent::Instance()->BroadcastBlankScreenClick();
    EXPECT_TRUE(tw::Input::IsPointerCaptured()) << "a blank-screen click captures it again";

    screen->SwitchMode(EUIMainShowMode::Shop);
    Press(tw::Key::Escape);
    EXPECT_EQ(screen->Mode(), EUIMainShowMode::Main) << "Escape closes a panel";
}

}  // namespace
}  // namespace Game::Tidewend
