/*
 * Drives the forced guide step that points a finger first at the craft-list button, then at a
 * building entry, then at the craft button. SetUp opens a real hand-craft panel and guide view,
 * publishes them through a scripted IGuideScreen and hands the step to GameGuide. The tests then
 * tap those controls, let game time pass with Frame and read the step's State. The order in SetUp
 * matters: the screen has to be filled and published before the step is entered, because the step
 * finds its controls through it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataCraftType.h"
#include "game/data/DataItemCraft.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/CraftBuildingItem.h"
#include "game/ui/GameGuide.h"
#include "game/ui/guide/IGuideScreen.h"
#include "game/ui/guide/UIGuide.h"
#include "game/ui/panels/UICraft.h"
#include "game/ui/panels/UIQuickCreateCraft.h"
#include "tests/game/ui/PanelTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

constexpr int32_t kTools = 2;
constexpr int32_t kPieces = 3;
constexpr float kPi = 3.14159265f;

// The main screen as the forced step sees it: the craft-list button, the hand-craft
// panel and the guide.
class CraftScreen : public IGuideScreen {
  public:
    // Borrowed pointers: the canvas holds the objects, and SetUp fills these in before the screen
    // is published.
    UIGuide* GuideView = nullptr;
    tw::ui::Button* OpenButton = nullptr;
    UIQuickCreateCraft* Panel = nullptr;

    UIGuide* Guide() override { return GuideView; }
    // From here on, the members that return null or do nothing are there to satisfy the interface;
    // just the guide, the list button and the panel are real.
    tw::ui::RectTransform* QuickItemView(int) override { return nullptr; }
    tw::ui::RectTransform* HoldItemIcon() override { return nullptr; }
    tw::ui::Button* TaskButton() override { return nullptr; }
    void RefreshTask(bool) override {}
    void LookAt(tw::Vector3) override {}
    tw::Transform* SpawnGuideFloating() override { return nullptr; }
    tw::ui::Button* CraftListButton() override { return OpenButton; }
    UIQuickCreateCraft* QuickCreateCraft() override { return Panel; }
};

// The potion comes first in the full list, the building piece second.
class CraftBuildingItemTest : public PanelTest {
  protected:
    // Categories are written into item rows that already exist, so the base rows must be added
    // first. The potion costs 1 wood here.
    void AddRows() override {
        PanelTest::AddRows();
        DataItemCraft potion;
        potion.Id = kPotion;
        potion.Compose0ItemId = kWood;
        potion.Compose0ItemNum = 1;
        world.Data().CraftTable.push_back(potion);
        for (DataItem& row : world.Data().ItemTable) {
            if (row.Id == kPotion)
                row.CraftType = kTools;
            if (row.Id == kPiece)
                row.CraftType = kPieces;
        }
        DataCraftType tools;
        tools.CraftType = kTools;
        tools.Name = "道具";
        DataCraftType pieces;
        pieces.CraftType = kPieces;
        pieces.Name = "建筑件";
        world.Data().CraftTypeTable.push_back(tools);
        world.Data().CraftTypeTable.push_back(pieces);
    }
    void SetUp() override {
        PanelTest::SetUp();
        // The guide is a process-wide singleton. Dropping it makes the next Instance() call build
        // a new one, so no step from an earlier test carries over.
        GameGuide::GInstance.reset();
        // The unlock order fixes the list order: Entry(0) is the potion and Entry(1) the piece.
        Player().UnlockCraftItems = {kPotion, kPiece};
        for (auto& slot : Player().PocketSlotList)
            Put(*slot, 0, 0);
        for (auto& slot : Player().QuickSlotList)
            Put(*slot, 0, 0);
        // With the pack emptied above, these two stacks are the whole stock, so item counts later
        // in a test depend on crafting alone.
        Put(Pocket(0), kWood, 8);
        Put(Pocket(1), kRope, 4);
        auto* open = tw::ui::RectTransform::Create("BtnOpenCraftList");
        open->SetParent(canvas, false);
        open->SetAnchors({0, 0}, {0, 0});
        // With anchors and pivot at the lower-left corner, the button covers x 1180 to 1260 and y
        // 20 to 100, measured from that corner of the canvas.
        open->SetPivot({0, 0});
        open->SetSizeDelta({80, 80});
        open->SetAnchoredPosition({1180, 20});
        open->GetGameObject()->AddComponent<tw::ui::Image>();
        screen.OpenButton = open->GetGameObject()->AddComponent<tw::ui::Button>();
        screen.Panel = Open<UIQuickCreateCraft>(UIQuickCreateCraft::kTemplateName);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // pointers unchecked. TearDown still runs.
        ASSERT_NE(screen.Panel, nullptr);
        screen.Panel->Refresh();
        tw::GameObject* go =
            tw::Instantiate(TemplateLibrary::Get(UIGuide::kTemplateName), canvas->GetTransform());
        ASSERT_NE(go, nullptr);
        screen.GuideView = go->GetComponent<UIGuide>();
        // On the main screen the button lies beside the panel; here it lies above it.
        open->SetAsLastSibling();
        IGuideScreen::Set(&screen);
        Frame(0.05);
        // A finished tutorial, so that the guide's update runs the forced step alone.
        Player().GuideStep = 4;
        GameGuide::Instance()->Start();
        step = std::make_shared<CraftBuildingItem>();
        GameGuide::Instance()->DoForceStep(step);
    }
    void TearDown() override {
        // The published pointer refers to a member of this fixture, so it has to be withdrawn
        // before the fixture goes away.
        IGuideScreen::Clear(&screen);
        GameGuide::GInstance.reset();
        PanelTest::TearDown();
    }

    UIQuickCreateCraft& Panel() { return *screen.Panel; }
    // The cast is unchecked. It holds because CraftListAll is filled with UICraftListItem entries.
    UICraftListItem* Entry(size_t i) {
        return static_cast<UICraftListItem*>(Panel().CraftListAll.ContentList().at(i).Get());
    }
    DataItem* Row(int32_t nId) { return world.Data().GetDataItemFromItemId(nId); }
    bool GuideShown() { return screen.GuideView->GetGameObject()->ActiveSelf(); }
    bool MaskShown() { return screen.GuideView->Mask.Get()->GetGameObject()->ActiveSelf(); }
    // Brings the angle into 0 up to but not including 360: -90 becomes 270, and 360 becomes 0.
    // Adding one turn is enough for angles down to -360.
    float FingerDegrees() {
        const float z = screen.GuideView->Finger.Get()->GetLocalRotation().EulerAngles().z;
        return std::fmod(z + 360.0f, 360.0f);
    }
    tw::Vector3 FingerAt() { return screen.GuideView->Finger.Get()->GetPosition(); }
    // Opens the list and lets the finger reach the first building entry.
    void ToCraft() {
        Tap(screen.OpenButton);
        // 0.35 s is just past the 0.3 s the step waits before it picks the building entry.
        Frame(0.35);
        Tap(Entry(1));
    }

    CraftScreen screen;
    // Shared with the guide, so State can still be read after the guide has dropped the finished
    // step.
    std::shared_ptr<CraftBuildingItem> step;
};

TEST_F(CraftBuildingItemTest, TheFingerLeadsThroughTheListToTheCraftButton) {
    EXPECT_EQ(step->State, ECraftBuildingItemStep::OpenCraftList);
    EXPECT_TRUE(GuideShown());
    EXPECT_FALSE(MaskShown()) << "no mask: the rest of the screen stays usable";

    Tap(screen.OpenButton);
    EXPECT_EQ(step->State, ECraftBuildingItemStep::SelectBuilding);
    EXPECT_EQ(step->SelectItem, nullptr) << "within 0.3 s of game time";
    // The tap itself may not select anything yet; the wait ends exactly here.
    Frame(0.3);
    EXPECT_EQ(step->SelectItem, Row(kPiece)) << "the first building entry, not the first entry";

    Tap(Entry(1));
    EXPECT_EQ(step->State, ECraftBuildingItemStep::Craft);
    // Taken right after the tap as the baseline for both halves of the 0.4 s wait.
    const tw::Vector3 before = FingerAt();
    Frame(0.2);
    EXPECT_EQ(FingerAt().x, before.x) << "the finger waits 0.4 s";
    Frame(0.2);
    EXPECT_NE(FingerAt().x, before.x);
    // The sine is zero at 0 and at 180 degrees, so the finger may point either way along the
    // horizontal. It also avoids a false failure near the wrap, where 359.999 and 0 are almost the
    // same direction.
    EXPECT_NEAR(std::sin(FingerDegrees() * kPi / 180.0f), 0.0f, 1e-4f) << "horizontally only";

    log.clear();
    Tap(Panel().BtnCraft.Get());
    EXPECT_EQ(step->State, ECraftBuildingItemStep::Completed);
    EXPECT_EQ(Player().GetItemCount(kPiece, true), 1) << "the panel's own craft ran";
    EXPECT_FALSE(GuideShown());
    // Completion is a state of the step; it is the guide's Update that notices it and lets go of
    // the step.
    GameGuide::Instance()->Update();
    EXPECT_EQ(GameGuide::Instance()->ForceStep, nullptr);
}

TEST_F(CraftBuildingItemTest, EachActionMovesTheStepAsItShould) {
    struct Case {
        const char* name;
        std::function<void()> act;
        ECraftBuildingItemStep state;
    };
    const Case cases[] = {
        {"another entry keeps it on the list",
         [this] {
             Tap(screen.OpenButton);
             Frame(0.35);
             Tap(Entry(0));
         },
         ECraftBuildingItemStep::SelectBuilding},
        {"closing the list goes back to its button",
         [this] {
             // No frame passes between the two taps, so the list closes while the 0.3 s wait is
             // still running. The state must stay at the button afterwards.
             Tap(screen.OpenButton);
             Tap(Panel().BtnClose.Get());
         },
         ECraftBuildingItemStep::OpenCraftList},
        {"closing before the craft goes back to the button",
         [this] {
             ToCraft();
             Tap(Panel().BtnClose.Get());
         },
         ECraftBuildingItemStep::OpenCraftList},
        {"a selection before the list is opened is not heard", [this] { Tap(Entry(1)); },
         ECraftBuildingItemStep::OpenCraftList},
        {"a craft before the building entry is chosen is not heard",
         [this] {
             Tap(screen.OpenButton);
             // Fires the panel's craft event directly, without the button, to reach the step while
             // it still waits for a building entry.
             Panel().Craft.Get()->OnCraft.Invoke(Row(kPotion));
         },
         ECraftBuildingItemStep::SelectBuilding},
        {"a craft refused for want of items still ends it",
         [this] {
             ToCraft();
             // The wood is taken away after the entry was chosen, so the press on the craft button
             // is heard but cannot be paid for.
             Put(Pocket(0), 0, 0);
             Frame(0.45);
             Tap(Panel().BtnCraft.Get());
         },
         ECraftBuildingItemStep::Completed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one panel and one pack. Wood spent or removed by the previous case is
        // refilled, the old selection is cleared, and a new step replaces the one that may still
        // be running.
        Put(Pocket(0), kWood, 8);
        Panel().CraftListAll.ClearSelect();
        step = std::make_shared<CraftBuildingItem>();
        GameGuide::Instance()->DoForceStep(step);
        c.act();
        // Longer than both the 0.3 s and the 0.4 s wait, so a delayed routine has had its turn
        // before the state is read.
        Frame(0.5);
        EXPECT_EQ(step->State, c.state);
    }
}

TEST_F(CraftBuildingItemTest, AFinishedStepLetsGoOfEveryControl) {
    ToCraft();
    Frame(0.45);
    Tap(Panel().BtnCraft.Get());
    ASSERT_EQ(step->State, ECraftBuildingItemStep::Completed);
    // Repeats taps that would move a running step: closing would send it back to the button, and
    // opening would send it on to the list.
    Tap(Panel().BtnClose.Get());
    Tap(screen.OpenButton);
    Frame(0.5);
    EXPECT_EQ(step->State, ECraftBuildingItemStep::Completed);
    EXPECT_FALSE(GuideShown()) << "no late routine brings the finger back";
}

}  // namespace
}  // namespace Game::Tidewend
