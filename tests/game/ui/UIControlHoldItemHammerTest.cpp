/*
 * Tests the buttons on the hammer's hold control against a real building editor: turning the
 * ghost, dismantling an aimed piece and asking for the building list. Each test brings the editor
 * into a state, spawns the control from the pool, taps or inspects its buttons, and reads the
 * result from the editor, the player or the recorded events. The last test looks at the templates
 * themselves.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "engine/ui/WidgetLocator.h"
#include "game/hub/GameEvent.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/widgets/ButtonClickSound.h"
#include "game/ui/widgets/UIAttackBtn.h"
#include "game/ui/widgets/UIControlHoldItem.h"
#include "game/ui/widgets/UIControlHoldItemHammer.h"
#include "tests/game/building/EditorTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// The hammer's control on an overlay canvas over the editor's empty ship, taken from the
// pool and spawned as the main screen does; taps go through the real event system.
class UIControlHoldItemHammerTest : public EditorTest {
  protected:
    // The screen, the event system and the input keep global state, so they are reset here and
    // again in TearDown. The scene and UI types are registered before the base set-up runs.
    void SetUp() override {
        tw::Screen::Reset();
        tw::RegisterSceneTypes();
        tw::RegisterUiTypes();
        EditorTest::SetUp();
        tw::ui::EventSystem::Reset();
        tw::Input::Reset();
        canvas = tw::ui::RectTransform::Create("Canvas");
        canvas->GetGameObject()->AddComponent<tw::ui::Canvas>();
        // Keeps every request in order, with an empty optional for one that carries neither true
        // nor false.
        GameEvent::TEvent<std::optional<bool>>::Handler handler(
            [this](std::optional<bool> bForce) { switches.push_back(bForce); });
        world.Events().OnSwitchBuildingUI += handler;
    }
    void TearDown() override {
        tw::ui::EventSystem::Reset();
        tw::Input::Reset();
        EditorTest::TearDown();
        tw::Screen::Reset();
    }

    // The control is parented to the canvas before OnSpawn, and a frame runs before the caller
    // looks at it. Prepare the editor first when a test depends on what the control decides at
    // spawn. A second call replaces the stored pointer, so hand the earlier control back to the
    // pool beforehand.
    UIControlHoldItemHammer& Spawn() {
        control = map->TAlloc<UIControlHoldItemHammer>(UIControlHoldItemHammer::kTemplateName);
        EXPECT_NE(control, nullptr);
        control->GetTransform()->SetParent(canvas->GetTransform(), false);
        control->OnSpawn();
        Frame(0.1);
        return *control;
    }

    // Reaches buttons by the name of their object. A wrong name records a failure and returns
    // null, which Shown reads as hidden and Tap rejects.
    tw::ui::Button* ButtonNamed(const char* rName) {
        for (tw::ui::Button* b :
             control->GetGameObject()->GetComponentsInChildren<tw::ui::Button>(true))
            if (b->GetGameObject()->GetName() == rName)
                return b;
        ADD_FAILURE() << "no button " << rName;
        return nullptr;
    }

    static bool Shown(tw::ui::Button* rButton) {
        return rButton != nullptr && rButton->GetGameObject()->ActiveInHierarchy();
    }

    // A failed assertion here leaves only this helper; the calling test carries on with its next
    // line.
    static void Tap(tw::ui::Button* rButton) {
        ASSERT_NE(rButton, nullptr);
        tw::Vector2 at;
        ASSERT_TRUE(tw::ui::WidgetLocator::Centre(
            *rButton->GetGameObject()->GetComponent<tw::ui::RectTransform>(), at));
        tw::ui::EventSystem::Process({0, tw::PointerPhase::Down, at});
        tw::ui::EventSystem::Process({0, tw::PointerPhase::Up, at});
    }

    tw::ui::RectTransform* canvas = nullptr;
    UIControlHoldItemHammer* control = nullptr;
    std::vector<std::optional<bool>> switches;
};

TEST_F(UIControlHoldItemHammerTest, TheRotateButtonTurnsTheGhost) {
    editor->BeginBuilding();
    ASSERT_EQ(Ghost().Rotation, EBuildingRotation::Forward);
    Spawn();
    Tap(ButtonNamed("BtnRotation"));
    // The second tap shows that each turn starts from the current rotation and not from Forward
    // again.
    Tap(ButtonNamed("BtnRotation"));
    EXPECT_EQ(Ghost().Rotation, EBuildingRotation::Back) << "two turns of a quarter";
}

TEST_F(UIControlHoldItemHammerTest, TheDismantleButtonShowsWhileAPieceIsAimedAndDismantlesIt) {
    Place(kDeckItem, tw::Vector3::Zero());
    editor->BeginBuilding();
    Spawn();
    tw::ui::Button* dismantle = control->BtnRecoveryAimBuilding.Get();
    EXPECT_FALSE(Shown(dismantle)) << "nothing aimed";

    editor->DoTrackUpdate(Down(0.0f, 0.0f));
    ASSERT_TRUE(editor->IsAimBuilding());
    // A frame runs after each change of aim and before the button is checked, giving the control a
    // chance to follow the editor.
    Frame(0.1);
    ASSERT_TRUE(Shown(dismantle)) << "the deck is aimed";
    Tap(dismantle);
    EXPECT_TRUE(Building().BuildingStateList.empty());
    EXPECT_EQ(Player().GetItemCount(kWood, false), 4) << "the recipe comes back";
    Frame(0.1);
    EXPECT_FALSE(Shown(dismantle)) << "nothing aimed any more";
}

TEST_F(UIControlHoldItemHammerTest, TheListButtonTogglesTheBuildingListWithoutForcing) {
    Spawn();
    tw::ui::Button* list = control->BtnOpenBuilding.Get();
    ASSERT_TRUE(Shown(list)) << "the hammer, no held piece";
    Tap(list);
    // Comparing the whole list proves that one tap sends exactly one request, and that it carries
    // no forced value.
    EXPECT_EQ(switches, (std::vector<std::optional<bool>>{std::nullopt}));
}

TEST_F(UIControlHoldItemHammerTest, AHeldPieceHidesTheListAndDismantleButtons) {
    Place(kDeckItem, tw::Vector3::Zero());
    // Set before the control is spawned, because the choice of buttons is made at that moment.
    editor->SetQuickBuildingItem(kBlockItem);
    editor->BeginBuilding();
    Spawn();
    EXPECT_FALSE(Shown(control->BtnOpenBuilding.Get()));
    EXPECT_FALSE(Shown(control->BtnRecoveryAimBuilding.Get()));
    EXPECT_TRUE(Shown(ButtonNamed("BtnRotation"))) << "a held piece still turns";

    editor->SetQuickBuildingItem(0);
    // OnDied ends this use before the control returns to the pool. The next Spawn may get the same
    // object, with buttons hidden by the earlier use, so the list button must be shown again
    // explicitly.
    control->OnDied();
    map->TFree(control);
    Spawn();
    EXPECT_TRUE(Shown(control->BtnOpenBuilding.Get())) << "decided again at each spawn";
}

TEST_F(UIControlHoldItemHammerTest, BothTemplatesPressOnTheIconAndEveryButtonClicksASound) {
    for (const char* name :
         {UIControlHoldItem::kTemplateName, UIControlHoldItemHammer::kTemplateName}) {
        tw::GameObject* original = TemplateLibrary::Get(name);
        ASSERT_NE(original, nullptr) << name;
        // Both names are looked up by the same type, so the hammer's template has to answer as a
        // UIControlHoldItem too.
        auto* held = original->GetComponent<UIControlHoldItem>();
        ASSERT_NE(held, nullptr) << name;
        ASSERT_TRUE(held->Icon) << name;
        EXPECT_NE(held->Icon.Get()->GetGameObject()->GetComponent<UIAttackBtn>(), nullptr)
            << name << ": the attack button sits on the icon's object";
        for (tw::ui::Button* b : original->GetComponentsInChildren<tw::ui::Button>(true))
            EXPECT_NE(b->GetGameObject()->GetComponent<ButtonClickSound>(), nullptr)
                << name << " " << b->GetGameObject()->GetName();
    }
}

}  // namespace
}  // namespace Game::Tidewend
