#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/hub/GameEvent.h"
#include "game/ui/UIMain.h"
#include "game/ui/panels/UIPlayerLevelUp.h"
#include "game/ui/panels/UIPlayerPerk.h"
#include "game/ui/panels/UISetting.h"
#include "game/ui/panels/UIShop.h"
#include "game/ui/panels/UITask.h"
#include "game/ui/panels/UIVAdMask.h"
#include "game/world/MWorld.h"
#include "tests/game/ui/UIMainTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

class UIMainPanelsTest : public UIMainTest {
  protected:
    // Within rParent (the screen when none).
    template <class T>
    T* Find(tw::GameObject* rParent = nullptr) {
        return (rParent ? rParent : screen->GetGameObject())
            ->template GetComponentInChildren<T>(true);
    }
    int32_t Pauses() { return MWorld::Instance()->PauseNum(); }
};

TEST_F(UIMainPanelsTest, TheScreenPlacesThePanelsInTheirPlanesAndThePopupsOverIt) {
    Build();
    Frame(0.5);
    struct Case {
        const char* name;
        tw::Component* panel;
        tw::GameObject* parent;
    };
    const Case cases[] = {
        {"perk", Find<UIPlayerPerk>(screen->PlayerPerkPlane.Get()), screen->PlayerPerkPlane.Get()},
        {"task", Find<UITask>(screen->TaskPlane.Get()), screen->TaskPlane.Get()},
        {"shop", Find<UIShop>(screen->ShopPlane.Get()), screen->ShopPlane.Get()},
        {"settings", Find<UISetting>(), screen->GetGameObject()},
        {"level-up", Find<UIPlayerLevelUp>(), screen->GetGameObject()},
        {"video overlay", Find<UIVAdMask>(), screen->GetGameObject()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.panel, nullptr);
        EXPECT_EQ(c.panel->GetGameObject()->GetTransform()->GetParent(), c.parent->GetTransform());
    }
    // The overlay lies below the stand-in video panel when both are the screen's children.
    if (screen->FakeADPlane.Get()->GetTransform()->GetParent() ==
        screen->GetGameObject()->GetTransform()) {
        EXPECT_LT(Find<UIVAdMask>()->GetGameObject()->GetTransform()->GetSiblingIndex(),
                  screen->FakeADPlane.Get()->GetTransform()->GetSiblingIndex());
    }
    // The popups that listen were initialized: an event shows them.
    GameEvent::Instance()->BroadcastPlayerLevelChanged(2);
    EXPECT_TRUE(Find<UIPlayerLevelUp>()->IsShown());
    Find<UIPlayerLevelUp>()->OnBtn_NormalPerk();
    GameEvent::Instance()->BroadcastVAdStart();
    EXPECT_TRUE(Find<UIVAdMask>()->GetGameObject()->ActiveSelf());
}

TEST_F(UIMainPanelsTest, TheSettingsButtonAndABlankScreenClickOpenAndCloseTheSettingsOnce) {
    Build();
    Frame(0.5);
    UISetting* settings = Find<UISetting>();
    ASSERT_NE(settings, nullptr);
    screen->OnBtnSettingPlane();
    EXPECT_TRUE(settings->IsShown());
    EXPECT_EQ(Pauses(), 1);
    GameEvent::Instance()->BroadcastBlankScreenClick();
    EXPECT_FALSE(settings->IsShown());
    EXPECT_EQ(Pauses(), 0);
    GameEvent::Instance()->BroadcastBlankScreenClick();
    EXPECT_EQ(Pauses(), 0);
}

}  // namespace
}  // namespace Game::Tidewend
