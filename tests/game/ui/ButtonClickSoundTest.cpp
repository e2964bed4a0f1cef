/*
 * Clicks buttons with and without the click-sound component and checks which clips reach the event
 * hub. The fixture puts its own delegate in the hub's sound slot and keeps each clip in played, so
 * nothing has to be heard. A frame runs after a component is added, giving it the chance to attach
 * itself to the button before the click.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/core/Delegate.h"
#include "game/hub/GameEvent.h"
#include "game/sound/AudioClipLibrary.h"
#include "game/ui/widgets/ButtonClickSound.h"
#include "tests/game/ui/SmallWidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// The hub's sound slot records what it is handed.
class ButtonClickSoundTest : public SmallWidgetTest {
  protected:
    void SetUp() override {
        SmallWidgetTest::SetUp();
        world.Events().ImplDoPlaySfx = Skerrow::Delegate<void(tw::AudioClip*)>(
            [this](tw::AudioClip* rClip) { played.push_back(rClip); });
    }
    void TearDown() override {
        // The delegate captures this fixture, so it is removed before the base class tears the
        // rest down.
        world.Events().ImplDoPlaySfx = nullptr;
        SmallWidgetTest::TearDown();
    }

    // The button starts at (100, 100) and measures 100 by 50, so its centre is (150, 125), the
    // point the touch test uses. The Image gives the touch something to hit; the test that calls
    // Press directly does without one.
    tw::ui::Button* MakeButton(bool bWithSound) {
        tw::ui::RectTransform* rect = Widget("Button", root, {100, 100}, {100, 50});
        rect->GetGameObject()->AddComponent<tw::ui::Image>();
        auto* button = rect->GetGameObject()->AddComponent<tw::ui::Button>();
        if (bWithSound)
            rect->GetGameObject()->AddComponent<ButtonClickSound>();
        Frame(kFrame);
        return button;
    }

    std::vector<tw::AudioClip*> played;
};

TEST_F(ButtonClickSoundTest, AClickPlaysTheSynthesisedClickAtOnce) {
    MakeButton(true);
    Touch(0, tw::PointerPhase::Down, {150, 125});
    Touch(0, tw::PointerPhase::Up, {150, 125});
    ASSERT_EQ(played.size(), 1u) << "within the click, with no frame in between";
    EXPECT_NE(played[0], nullptr);
    EXPECT_EQ(played[0], AudioClipLibrary::Find("Click"));
}

TEST_F(ButtonClickSoundTest, AnAuthoredClipIsKept) {
    tw::ui::RectTransform* rect = Widget("Button", root, {100, 100}, {100, 50});
    auto* button = rect->GetGameObject()->AddComponent<tw::ui::Button>();
    auto* sound = rect->GetGameObject()->AddComponent<ButtonClickSound>();
    // Set before the first frame, so the component finds a clip already there when it starts and
    // keeps it instead of the default.
    sound->ClickSfx = AudioClipLibrary::Find("Pickup");
    Frame(kFrame);
    button->Press();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], AudioClipLibrary::Find("Pickup"));
}

TEST_F(ButtonClickSoundTest, NoSoundWithoutTheComponentOrOnceItIsDestroyed) {
    MakeButton(false)->Press();
    EXPECT_TRUE(played.empty());

    tw::ui::Button* button = MakeButton(true);
    // Destroys just the component and leaves the button alive, so the Press below still reaches
    // whatever listeners remain.
    tw::Object::DestroyImmediate(button->GetGameObject()->GetComponent<ButtonClickSound>());
    button->Press();
    EXPECT_TRUE(played.empty()) << "the click listener went with the component";
}

TEST_F(ButtonClickSoundTest, WithoutAButtonItDoesNothing) {
    // The object has no Button to attach to, and the component has to get through its first frame
    // regardless.
    tw::GameObject::Create("Plain")->AddComponent<ButtonClickSound>();
    Frame(kFrame);
    EXPECT_TRUE(played.empty());
}

}  // namespace
}  // namespace Game::Tidewend
