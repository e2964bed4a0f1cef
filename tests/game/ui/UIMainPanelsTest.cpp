/*
 * Checks how the main screen assembles its panels and popups, how the settings panel pauses the
 * world, and when a craftable building item starts a forced tutorial step. The tests build the
 * screen, let a frame pass, then act through its methods or broadcast game events and look at the
 * resulting panels. Pause count, player flags and the guide singleton are state shared between
 * these parts, so the last test resets the guide between its cases.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/data/DataCraftType.h"
#include "game/hub/GameEvent.h"
#include "game/ui/CraftBuildingItem.h"
#include "game/ui/GameGuide.h"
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
        // Searches at any depth, so finding a component says nothing about where it hangs. The
        // placement test therefore compares the parent separately.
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
        // Requires the panel to be a direct child of its plane or of the screen, since the search
        // above would also accept a deeper one.
        EXPECT_EQ(c.panel->GetGameObject()->GetTransform()->GetParent(), c.parent->GetTransform());
    }
    // The overlay lies below the stand-in video panel when both are the screen's children.
    if (screen->FakeADPlane.Get()->GetTransform()->GetParent() ==
        screen->GetGameObject()->GetTransform()) {
        // The sibling index gives the order among children of one parent, so the comparison has
        // meaning only when both share the screen as parent.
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
    // The pause is a count, so opening the settings must add exactly one for closing to bring it
    // back to 0.
    EXPECT_EQ(Pauses(), 1);
    GameEvent::Instance()->BroadcastBlankScreenClick();
    EXPECT_FALSE(settings->IsShown());
    EXPECT_EQ(Pauses(), 0);
    // With the settings already closed, a further click must not release a pause again, which
    // would take the count to -1.
    GameEvent::Instance()->BroadcastBlankScreenClick();
    EXPECT_EQ(Pauses(), 0);
}

// The building piece in a hand-craft category of its own.
class UIMainForcedStepTest : public UIMainPanelsTest {
  protected:
    static constexpr int32_t kPieces = 3;
    void AddRows() override {
        // The base rows go in first, because the loop below changes an existing item row and would
        // find nothing to change in a table not yet filled.
        UIMainPanelsTest::AddRows();
        // The row is taken by reference so that the new category lands in the table itself and not
        // in a copy.
        for (DataItem& row : world.Data().ItemTable)
            if (row.Id == kPiece)
                row.CraftType = kPieces;
        DataCraftType pieces;
        pieces.CraftType = kPieces;
        world.Data().CraftTypeTable.push_back(pieces);
    }
};

TEST_F(UIMainForcedStepTest, AHandCraftableBuildingItemStartsTheForcedStepOncePerSaveInMainOnly) {
    struct Case {
        const char* name;
        bool firstCraftDone;
        bool materials;
        EUIMainShowMode mode;
        bool started;
    };
    // The first row meets all three conditions, and each later row breaks just one of them, so a
    // failure names the condition that was ignored.
    const Case cases[] = {
        {"main mode with the materials", false, true, EUIMainShowMode::Main, true},
        {"had it already", true, true, EUIMainShowMode::Main, false},
        {"nothing to craft it from", false, false, EUIMainShowMode::Main, false},
        {"another mode", false, true, EUIMainShowMode::Pack, false},
    };
    Build();
    Frame(0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the guide removes any step left by the case before, which would otherwise be
        // taken for one started here.
        GameGuide::GInstance.reset();
        Player().UnlockCraftItems = {kPiece};
        Player().GuideFirstCraft = c.firstCraftDone;
        ItemSlot& wood = *Player().PocketSlotList[0];
        ItemSlot& rope = *Player().PocketSlotList[1];
        // Both slots are emptied before filling, so materials from an earlier case cannot make the
        // piece craftable in the row that has none.
        wood.DoClear();
        rope.DoClear();
        if (c.materials) {
            wood.Fill(kWood, 4);
            rope.Fill(kRope, 2);
        }
        // The mode has to be in place before the refresh, since the refresh decides by the current
        // mode whether the step may start.
        screen->SwitchMode(c.mode);
        screen->RefreshNewFlag();
        // The cast gives null both when no step exists and when a step of another kind is running.
        auto* step = dynamic_cast<CraftBuildingItem*>(GameGuide::Instance()->ForceStep.get());
        EXPECT_EQ(step != nullptr, c.started);
        // The flag ends true if it was set before or the step started now. With no materials it
        // stays false, so the step can still come later.
        EXPECT_EQ(Player().GuideFirstCraft, c.firstCraftDone || c.started);
        if (step == nullptr)
            continue;
        EXPECT_TRUE(Player().IsDirty()) << "the flag is saved";
        EXPECT_EQ(step->State, ECraftBuildingItemStep::OpenCraftList);
        // Once per save: a second refresh leaves the running step alone.
        GameGuide::Instance()->ForceStep.reset();
        // Mode, materials and unlocked item are unchanged, so the player's flag is what holds the
        // step back this time.
        screen->RefreshNewFlag();
        EXPECT_EQ(GameGuide::Instance()->ForceStep, nullptr);
    }
    // The last case leaves the screen in Pack and the guide is static, so both are put back before
    // the test ends.
    screen->SwitchMode(EUIMainShowMode::Main);
    GameGuide::GInstance.reset();
}

}  // namespace
}  // namespace Game::Tidewend
