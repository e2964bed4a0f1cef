#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/serialize/ComponentCopy.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "tests/game/characters/PlayerControllerTestSupport.h"

namespace Game::Tidewend::Testing {

// The game's world with the player's template and one overlay canvas on the headless
// 1280 x 720 screen; pointers go through the real event system.
class SmallWidgetTest : public PlayerControllerTest {
  protected:
    void SetUp() override {
        tw::Screen::Reset();
        // As the application does, before the game's types.
        tw::RegisterSceneTypes();
        tw::RegisterUiTypes();
        PlayerControllerTest::SetUp();
        tw::ui::EventSystem::Reset();
        tw::Input::Reset();
        root = tw::ui::RectTransform::Create("Canvas");
        root->GetGameObject()->AddComponent<tw::ui::Canvas>();
    }
    void TearDown() override {
        tw::ui::EventSystem::Reset();
        tw::Input::Reset();
        PlayerControllerTest::TearDown();
        tw::Screen::Reset();
    }

    // A widget of rSize with its lower left corner at rPosition of rParent.
    tw::ui::RectTransform* Widget(const std::string& rName, tw::ui::RectTransform* rParent,
                                  tw::Vector2 rPosition, tw::Vector2 rSize) {
        tw::ui::RectTransform* rt = tw::ui::RectTransform::Create(rName, rParent);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(rPosition);
        rt->SetSizeDelta(rSize);
        return rt;
    }
    // A widget over the whole canvas.
    tw::ui::RectTransform* FullScreen(const std::string& rName) {
        tw::ui::RectTransform* rt = tw::ui::RectTransform::Create(rName, root);
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        return rt;
    }

    static void Touch(int nId, tw::PointerPhase rPhase, tw::Vector2 rAt) {
        tw::ui::EventSystem::Process({nId, rPhase, rAt});
    }

    tw::ui::RectTransform* root = nullptr;
};

}  // namespace Game::Tidewend::Testing
