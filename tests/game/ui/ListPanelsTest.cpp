/*
 * Tests task rows, the task panel and the shop panel over a small set of task and shop rows.
 * Tables and settings are prepared before a panel is copied to the canvas; progress then comes
 * from broadcast stat events and claims go through the player, while the panels are checked to
 * follow. Shop rewards wait on a video that the test provider keeps pending until a test finishes
 * it. Rows come from a pool, so some tests check that a reused or returned row keeps no old
 * binding.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DataShop.h"
#include "game/data/DataTask.h"
#include "game/hub/GameEvent.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/panels/UIShop.h"
#include "game/ui/panels/UIShopItem.h"
#include "game/ui/panels/UITask.h"
#include "game/ui/panels/UITaskItem.h"
#include "tests/game/ui/PanelTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// Task 10 (the sequence group: 5 wood gathered) and task 20 (one floating object), both
// paying 2 rope; two shop rows. Panels are copied from their templates onto the canvas.
class ListPanelsTest : public AdPanelTest {
  protected:
    void AddRows() override {
        AdPanelTest::AddRows();
        // For an ItemRecv task the last two arguments are the item id and the amount, so task 10
        // starts at 0/5. Tests index the shop rows, so wood must stay first and helmet second.
        AddTask(10, 1, ETaskType::ItemRecv, kWood, 5);
        AddTask(20, 2, ETaskType::FloatingRecv, kWood, 1);
        world.Data().ShopTable.push_back(DataShop{kWood, 10});
        world.Data().ShopTable.push_back(DataShop{kHelmet, 1});
    }
    void AddTask(int32_t nId, int32_t nGroup, ETaskType eType, int32_t nP0, int32_t nP1) {
        DataTask row;
        row.Id = nId;
        row.Desc = "任务" + std::to_string(nId);
        row.Group = nGroup;
        row.Type = eType;
        row.P0 = nP0;
        row.P1 = nP1;
        row.ItemId = kRope;
        row.Count = 2;
        world.Data().TaskTable.push_back(row);
    }
    void SetUp() override {
        AdPanelTest::SetUp();
        GameSetting& setting = world.Setting();
        // No task added here is in group 0, so with the sequence group set to 1, task 10 is the
        // one listed at first.
        setting.TaskDefaultUnlockGroup = 0;
        setting.TaskSequenceGroup = 1;
        Watch(world.Events().OnTips, "tip");
        Watch(world.Events().OnSwitchMainUI, "main");
    }
    // A pooled row on the canvas, bound to rState.
    UITaskItem* Row(TaskState& rState) {
        auto* row = map->TAlloc<UITaskItem>(UITaskItem::kTemplateName);
        EXPECT_NE(row, nullptr);
        tw::ui::RectTransform::Of(row->GetGameObject())->SetParent(canvas, false);
        // The row keeps a pointer to the caller's state, so the state must outlive the binding.
        row->SetData(&rState, false);
        return row;
    }
    static bool Shown(const tw::Ref<tw::ui::Button>& rButton) {
        return rButton.Get()->GetGameObject()->ActiveSelf();
    }
    // "recv", "completed" or "incomplete" for each shown button.
    static std::string Buttons(const UITaskItem& rRow) {
        // Each name ends with a space, and expected strings must too; two shown buttons would give
        // a longer string such as "recv completed " and fail.
        std::string out;
        if (Shown(rRow.BtnRecvReward))
            out += "recv ";
        if (Shown(rRow.BtnCompleted))
            out += "completed ";
        if (Shown(rRow.BtnIncomplete))
            out += "incomplete ";
        return out;
    }
    // Returns the player's own state, which lets tests compare rows by address. The id must have a
    // state, as the lookup result is dereferenced at once.
    TaskState& State(int32_t nTaskId) { return *Player().RecvTaskStateFromId(nTaskId); }
    std::vector<TaskState*> RowData(const UITask& rPanel) {
        std::vector<TaskState*> out;
        for (const auto& entry : rPanel.TaskCurrentList.ContentList())
            out.push_back(entry.Get()->Data);
        return out;
    }
};

// ---- task rows and panel

TEST_F(ListPanelsTest, ATaskRowShowsProgressInItsColourAndOneButton) {
    struct Case {
        const char* name;
        int32_t wood;
        bool claim;
        std::string state;
        bool done;
        std::string buttons;
        std::string tip;
    };
    // The cases build on one another and must run in this order: 3 wood give 3/5, 2 more make 5/5,
    // and the last adds none but claims the reward.
    const Case cases[] = {
        {"3 of 5", 3, false, "3/5", false, "incomplete ", "tip 任务还未完成！"},
        {"done, not claimed", 2, false, "5/5", true, "recv ", ""},
        {"claimed", 0, true, "5/5", true, "completed ", "tip 任务奖励已领取！"},
    };
    TaskState& task = State(10);
    UITaskItem* row = Row(task);
    Frame(0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        if (c.wood > 0)
            world.Events().BroadcastStatAddItem(kWood, c.wood);
        if (c.claim)
            Player().DoTaskRecv(&task);
        // The stat event advances the task without redrawing the row, so the refresh is needed
        // here.
        row->Refresh();
        EXPECT_EQ(row->ItemText.Get()->GetText(),
                  world.Data().GetDataItemFromItemId(kRope)->Name + "x2");
        EXPECT_EQ(row->TaskDesc.Get()->GetText(), "任务10");
        EXPECT_EQ(row->TaskState.Get()->GetText(), c.state);
        EXPECT_EQ(row->TaskState.Get()->GetColor(),
                  c.done ? row->TaskCompletedColor : row->TaskIncompleteColor);
        EXPECT_EQ(Buttons(*row), c.buttons);
        // The claimable case has no tip and is not tapped, so its reward is still open for the
        // next case to claim.
        if (!c.tip.empty()) {
            log.clear();
            Tap(c.claim ? row->BtnCompleted.Get() : row->BtnIncomplete.Get());
            EXPECT_EQ(log, (CallLog{c.tip}));
        }
    }
}

TEST_F(ListPanelsTest, ARowRefreshesOnEveryAddedItemAndAPooledRowDoesNothing) {
    UITaskItem* row = Row(State(10));
    Frame(0.5);
    // The stat event counts the wood, but the row reads 0/5 until the add-item event redraws it.
    // That second event adds nothing to the progress: after 4 and 4 the text is 4/5, not 5/5.
    world.Events().BroadcastStatAddItem(kWood, 4);
    EXPECT_EQ(row->TaskState.Get()->GetText(), "0/5");
    world.Events().BroadcastAddItem(kWood, 4);
    EXPECT_EQ(row->TaskState.Get()->GetText(), "4/5");
    // Back in the pool the row forgets its task, so a task gone since is never read.
    map->TFree(row);
    EXPECT_EQ(row->Data, nullptr);
    world.Events().BroadcastAddItem(kWood, 1);
    EXPECT_EQ(row->TaskState.Get()->GetText(), "4/5");
}

TEST_F(ListPanelsTest, TheTaskPanelListsTheCurrentTasksAndFollowsThemOnlyWhileShown) {
    UITask* panel = Copy<UITask>(UITask::kTemplateName);
    ASSERT_NE(panel, nullptr);
    Frame(0.5);
    // Each showing asks for an interstitial through the random filter: it goes out or the
    // filter logs its refusal.
    const auto asked = [&] {
        // Neither log is emptied between the two checks, so the count grows with each showing: 1
        // after the first, 2 after the second.
        size_t n = 0;
        for (const std::string& route : provider->Events)
            n += route == "IAd 任务界面" ? 1 : 0;
        for (const tw::LogEntry& entry : capture.Entries())
            n += entry.text == "DoIAd2, 随机失败" ? 1 : 0;
        return n;
    };
    EXPECT_EQ(asked(), 1u);
    panel->Refresh();
    ASSERT_EQ(RowData(*panel), (std::vector<TaskState*>{&State(10)}));
    // Task 20's group opens once the sequence group's task is claimed.
    world.Events().BroadcastStatAddItem(kWood, 5);
    Player().DoTaskRecv(&State(10));
    Player().RefreshTaskCurrentList();  // broadcasts the change
    std::vector<TaskState*> listed;
    for (const auto& state : Player().TaskCurrentList)
        listed.push_back(state.get());
    // Two empty lists would compare equal, so an empty one has to stop the test first.
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(RowData(*panel), listed);
    // Hidden, it stops following.
    panel->GetGameObject()->SetActive(false);
    // Taken after hiding, so it holds whatever hiding left in the list; the two broadcasts, the
    // second with the player's list emptied, must not alter it.
    const std::vector<TaskState*> before = RowData(*panel);
    world.Events().BroadcastUpdateTaskCurrentList();
    Player().TaskCurrentList.clear();
    world.Events().BroadcastUpdateTaskCurrentList();
    EXPECT_EQ(RowData(*panel), before);
    panel->GetGameObject()->SetActive(true);
    EXPECT_EQ(asked(), 2u);
    log.clear();
    Tap(panel->BtnClose.Get());
    EXPECT_EQ(log, (CallLog{"main"}));
}

// ---- shop

class ShopPanelTest : public ListPanelsTest {
  protected:
    void SetUp() override {
        ListPanelsTest::SetUp();
        shop = Copy<UIShop>(UIShop::kTemplateName);
        ASSERT_NE(shop, nullptr);
        Frame(0.5);
        shop->Refresh();
    }
    UIShopItem* ShopRow(size_t i) {
        return static_cast<UIShopItem*>(shop->ShopList.ContentList().at(i).Get());
    }
    // Every pocket and quick slot holds a helmet, which does not stack.
    void FillPack() {
        for (auto& slot : Player().PocketSlotList)
            Put(*slot, kHelmet, 1);
        for (auto& slot : Player().QuickSlotList)
            Put(*slot, kHelmet, 1);
    }
    UIShop* shop = nullptr;
};

TEST_F(ShopPanelTest, OneRowPerTableRowShowingItsItemAndCount) {
    ASSERT_EQ(shop->ShopList.ContentList().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        UIShopItem* row = ShopRow(i);
        // The row points at the table's own element, not at a copy.
        EXPECT_EQ(row->Data, &world.Data().ShopTable[i]);
        UIItemSlot* view = row->ItemSlotView.Get();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->Data, nullptr);
        EXPECT_EQ(view->Data->ItemId, world.Data().ShopTable[i].ItemId);
        EXPECT_EQ(view->Data->Count, world.Data().ShopTable[i].ItemNum);
        EXPECT_FALSE(view->AllowDrag);
        EXPECT_FALSE(view->AllowSelect);
    }
}

TEST_F(ShopPanelTest, AVideoPaysOnlyWhenFinishedAndTheRewardFits) {
    struct Case {
        const char* name;
        bool fullBefore;
        bool fullAfter;
        std::vector<bool> answers;
        size_t videos;
        int32_t wood;
        CallLog tips;
    };
    // fullBefore is the pack at the tap, fullAfter the pack when the video ends. Room is checked
    // at both moments: a full pack gives the tip and no request, and one filled during the video
    // gives the tip and no wood, although the video finished.
    const Case cases[] = {
        {"finished pays", false, false, {true}, 1, 10, {}},
        {"not finished pays nothing", false, false, {false}, 1, 0, {}},
        {"a full pack starts no video", true, true, {}, 0, 0, {"tip 背包空间不足!!!"}},
        {"filled while watching pays nothing", false, true, {true}, 1, 0, {"tip 背包空间不足!!!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& slot : Player().PocketSlotList)
            Put(*slot, 0, 0);
        for (auto& slot : Player().QuickSlotList)
            Put(*slot, 0, 0);
        provider->Events.clear();
        if (c.fullBefore)
            FillPack();
        log.clear();
        Tap(ShopRow(0)->BtnAd.Get());
        // Each case expects its own request alone, so Finish has to take the answered one out of
        // Pending before the next case runs.
        EXPECT_EQ(provider->Pending.size(), c.videos);
        if (c.fullAfter && !c.fullBefore)
            FillPack();
        for (bool answer : c.answers)
            provider->Finish(answer);
        // rfind with position 0 tests for a prefix, so other logged lines are ignored.
        CallLog tips;
        for (const std::string& line : log)
            if (line.rfind("tip", 0) == 0)
                tips.push_back(line);
        EXPECT_EQ(tips, c.tips);
        EXPECT_EQ(Player().GetItemCount(kWood, false), c.wood);
        EXPECT_EQ(provider->Events, c.videos ? (std::vector<std::string>{"VAd 商店界面"})
                                             : std::vector<std::string>{});
    }
}

TEST_F(ShopPanelTest, ARowTakenAgainFromThePoolAsksOneVideoPerTap) {
    // With the refresh in SetUp, the rows have now been filled three times. A click handler left
    // over from each filling would make one tap ask for three videos.
    shop->Refresh();
    shop->Refresh();
    Tap(ShopRow(1)->BtnAd.Get());
    EXPECT_EQ(provider->Pending.size(), 1u);
    provider->Finish(true);
    EXPECT_EQ(Player().GetItemCount(kHelmet, false), 1);
    // A click on a row selects nothing.
    EXPECT_EQ(shop->ShopList.CurSelect(), nullptr);
}

}  // namespace
}  // namespace Game::Tidewend
