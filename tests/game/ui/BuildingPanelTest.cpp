/*
 * Drives the two building panels through taps and refreshes and checks what they show, what they
 * take from the pack and what they change in the building. The list panel chooses which piece the
 * hammer places, while the create panel queues recipes at a crafting building. Both fixtures share
 * one setup: craft rows, a building editor and one bench state whose CreatingCraftItems is the
 * queue. Enter shows and refreshes a panel, runs a frame and clears the log, so anything a test
 * needs must be placed before it and the events checked afterwards come from the test's own
 * actions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"
#include "game/building/MBuildingState.h"
#include "game/data/DataCraftType.h"
#include "game/data/DataItemBuilding.h"
#include "game/data/DataItemCraft.h"
#include "game/player/MPlayer.h"
#include "game/ui/panels/PanelParts.h"
#include "game/ui/panels/UIBuildingCreate.h"
#include "game/ui/panels/UIBuildingList.h"
#include "game/ui/panels/UIItemSlotCreating.h"
#include "tests/game/ui/PanelTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using Type = EItemSlotCreatingType;

constexpr int32_t kBench = 41010;  // the crafting building
constexpr int32_t kWall = 40003;   // a second building piece
constexpr int32_t kPieces = 1;     // the building category
// Clock ticks in one second, the unit of an entry's StartTime.
constexpr int64_t kSecond = 10'000'000;

class BuildingPanelTest : public PanelTest {
  protected:
    void AddRows() override {
        PanelTest::AddRows();
        world.AddItemRow(kWall, EItemType::Building, 1, 1.0f).Name = "墙";
        world.AddItemRow(kBench, EItemType::Building, 1, 1.0f).Name = "工作台";
        DataItemBuilding bench;
        bench.Id = kBench;
        bench.Name = "工作台";
        world.Data().BuildingTable.push_back(bench);
        // The bench gets no craft type here, which keeps it out of the piece list; a test relies
        // on that for its unlisted case.
        for (DataItem& row : world.Data().ItemTable)
            if (row.Id == kPiece || row.Id == kWall)
                row.CraftType = kPieces;
        // Adds a recipe for item nId that takes nANum of ingredient nA at building nBuilding, with
        // 0 for no building. The order of the calls matters, since the create panel lists recipes
        // in table order.
        auto recipe = [this](int32_t nId, int32_t nA, int32_t nANum, int32_t nBuilding) {
            DataItemCraft craft;
            craft.Id = nId;
            craft.Compose0ItemId = nA;
            craft.Compose0ItemNum = nANum;
            craft.RequireBuildingItemId = nBuilding;
            world.Data().CraftTable.push_back(craft);
        };
        recipe(kWall, kWood, 2, 0);
        recipe(kSoup, kFish, 2, kBench);
        recipe(kPotion, kWood, 3, kBench);
        recipe(kBerry, kHelmet, 1, kBench);
        // Names a building other than the bench, so this recipe stays out of the bench's list even
        // when it is unlocked.
        recipe(kMeat, kWood, 1, 99999);
        DataCraftType pieces;
        pieces.CraftType = kPieces;
        pieces.Name = "建筑";
        world.Data().CraftTypeTable.push_back(pieces);
    }
    void SetUp() override {
        PanelTest::SetUp();
        world.Setting().BuildingCraftType = kPieces;
        Watch(world.Events().OnCreatingCraftChange, "queue");
        MBuilding::Instance()->BuildingEditor = std::make_shared<GameBuildingEditor>(nullptr);
        auto state = std::make_shared<MBuildingState>();
        state->BuildingItemId = kBench;
        MBuilding::Instance()->BuildingStateList.push_back(state);
        // The state list shares ownership, so this plain pointer is good while the state stays in
        // that list.
        bench = state.get();
        bench->InitCraft();
        // Item 0 empties a slot. With the pack cleared, item counts come from what a test puts in
        // itself; equipment slots are not cleared here.
        for (size_t i = 0; i < Player().PocketSlotList.size(); ++i)
            Put(Pocket(i), 0, 0);
        for (size_t i = 0; i < Player().QuickSlotList.size(); ++i)
            Put(Quick(i), 0, 0);
    }
    DataItem* Row(int32_t nId) { return world.Data().GetDataItemFromItemId(nId); }
    static int64_t Now() { return tw::Time::LocalNow().Ticks(); }

    MBuildingState* bench = nullptr;
};

class UIBuildingListTest : public BuildingPanelTest {
  protected:
    void SetUp() override {
        BuildingPanelTest::SetUp();
        Player().UnlockCraftItems = {kPiece, kWall};
        list = Open<UIBuildingList>(UIBuildingList::kTemplateName);
        ASSERT_NE(list, nullptr);
    }
    // The log is cleared after the frame, so events raised by opening the panel do not mix with
    // those a test causes.
    void Enter() {
        list->GetGameObject()->SetActive(true);
        list->Refresh();
        Frame(0.05);
        log.clear();
    }
    UIBuildingList* list = nullptr;
};

TEST_F(UIBuildingListTest, TheDetailShowsOnlyForAListedCurrentPiece) {
    struct Case {
        const char* name;
        int32_t current;
        bool detail;
    };
    const Case cases[] = {
        {"the wall is listed", kWall, true},
        {"the piece is listed", kPiece, true},
        {"an unlisted piece shows nothing", kBench, false},
        {"no piece shows nothing", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player().SetCurrentBuildingItem(c.current);
        Enter();
        ASSERT_EQ(list->Building.ContentList().size(), 2u);
        EXPECT_EQ(PanelParts::Shown(list->BuildingCraft.Get()), c.detail);
        DataItem* selected = list->Building.CurSelect();
        EXPECT_EQ(selected != nullptr ? selected->Id : 0, c.detail ? c.current : 0);
        if (c.detail) {
            EXPECT_EQ(list->BuildingCraft.Get()->Item, Row(c.current));
        }
    }
}

TEST_F(UIBuildingListTest, ChoosingAPieceSetsTheHammerAndCraftsNothing) {
    Player().SetCurrentBuildingItem(kPiece);
    // 5 wood would pay for two walls at 2 each, so an unchanged count shows that the button
    // chooses and does not craft, rather than that the wood was lacking.
    Put(Pocket(0), kWood, 5);
    Enter();
    Tap(list->Building.ContentList()[1].Get());
    EXPECT_EQ(list->BuildingCraft.Get()->Item, Row(kWall));
    log.clear();
    Tap(list->BuildingCraft.Get()->BtnCraft.Get());
    EXPECT_EQ(Player().CurrentBuildingItem(), kWall);
    // The choice has to reach the editor as well as the player, as both keep a current piece.
    EXPECT_EQ(MBuilding::Instance()->BuildingEditor->CurrentBuildingItemId(), kWall);
    EXPECT_EQ(Events(), (CallLog{"main"}));
    EXPECT_EQ(Pocket(0).Count, 5);
    EXPECT_EQ(Player().GetItemCount(kWall, true), 0);
}

class UIBuildingCreateTest : public BuildingPanelTest {
  protected:
    void SetUp() override {
        BuildingPanelTest::SetUp();
        create = Open<UIBuildingCreate>(UIBuildingCreate::kTemplateName);
        ASSERT_NE(create, nullptr);
    }
    // The building is set before the panel is shown, because the panel learns from the editor
    // which one it serves. Hiding it first makes it forget the last choice, so each case in a loop
    // starts afresh even if the panel was already open.
    void Enter(MBuildingState* rState) {
        MBuilding::Instance()->BuildingEditor->CurrentBuilding = rState;
        create->GetGameObject()->SetActive(false);
        create->GetGameObject()->SetActive(true);
        create->Refresh();
        Frame(0.05);
        log.clear();
    }
    // Item ids in the order the panel shows them, so comparing the result also checks the sorting.
    std::vector<int32_t> Craftable() {
        std::vector<int32_t> ids;
        for (const auto& entry : create->BuildingItemList.ContentList())
            ids.push_back(entry.Get()->Data->ItemId);
        return ids;
    }
    // Puts an entry straight into the bench's queue without paying for it. Call it before Enter,
    // or refresh afterwards, for the entry to get a row.
    std::shared_ptr<ItemSlotCreating> Entry(int32_t nItemId, int32_t nNum, Type eState,
                                            int64_t nStart) {
        auto entry = std::make_shared<ItemSlotCreating>();
        entry->ItemId = nItemId;
        entry->Num = nNum;
        entry->State = eState;
        entry->StartTime = nStart;
        entry->SetOwner(bench);
        bench->CreatingCraftItems.push_back(entry);
        return entry;
    }
    // Finds the first row showing the item, so a test should queue each item once. The list holds
    // its rows by a base type, hence the cast. A missing row is recorded as a failure and gives
    // null.
    UIItemSlotCreating* RowOf(int32_t nItemId) {
        for (const auto& entry : create->CreatingItemList.ContentList())
            if (entry.Get()->Data->ItemId == nItemId)
                return static_cast<UIItemSlotCreating*>(entry.Get());
        ADD_FAILURE() << "no row of " << nItemId;
        return nullptr;
    }

    UIBuildingCreate* create = nullptr;
};

TEST_F(UIBuildingCreateTest, WithoutUnlockedRecipesNothingIsListedOrCreatable) {
    // The wall's recipe needs no building, so unlocking it adds nothing to the bench's list.
    Player().UnlockCraftItems = {kWall};
    Enter(bench);
    EXPECT_EQ(create->Title.Get()->GetText(), "工作台");
    EXPECT_TRUE(Craftable().empty());
    EXPECT_EQ(create->SelectItemId(), 0);
    EXPECT_FALSE(PanelParts::Shown(create->UICreate.Get()));
    EXPECT_FALSE(create->CreatingItemRoot.Get()->ActiveSelf());
    // Called directly, since the create button is hidden and cannot be tapped; the handler still
    // has to answer with a tip.
    create->OnClickCreate();
    EXPECT_EQ(Events(), (CallLog{"tip 选择需要创建的道具"}));
}

TEST_F(UIBuildingCreateTest, TheListFollowsTheCraftTableAndTheFirstIsChosen) {
    // Unlocked in a different order from the table: the list must come out as soup, then potion,
    // and leave out the meat, which belongs to another building.
    Player().UnlockCraftItems = {kPotion, kMeat, kSoup};
    Put(Pocket(0), kWood, 3);
    Enter(bench);
    EXPECT_EQ(Craftable(), (std::vector<int32_t>{kSoup, kPotion}));
    EXPECT_EQ(create->SelectItemId(), kSoup);
    // Soup is chosen first but needs 2 fish and the pack has none, so it can be selected and still
    // not be created.
    EXPECT_FALSE(PanelParts::Shown(create->UICreate.Get())) << "no fish";
    Tap(create->BuildingItemList.ContentList()[1].Get());
    EXPECT_EQ(create->SelectItemId(), kPotion);
    // The potion needs 3 wood, exactly what the pocket holds, so an equal amount is enough.
    EXPECT_TRUE(PanelParts::Shown(create->UICreate.Get()));
    ASSERT_EQ(create->RequireItemList.ContentList().size(), 1u);
    EXPECT_EQ(create->RequireItemList.ContentList()[0].Get()->Data->ItemId, kWood);
    EXPECT_EQ(create->RequireItemList.ContentList()[0].Get()->Data->Count, 3);
    // Hidden, the choice and the building are forgotten.
    create->GetGameObject()->SetActive(false);
    EXPECT_EQ(create->SelectItemId(), 0);
    EXPECT_EQ(create->CurrentBuilding(), nullptr);
}

TEST_F(UIBuildingCreateTest, CreatingQueuesAUnitAndTakesIngredientsWithEquipment) {
    // A null tip marks a case that succeeds. The 3 wood and the single helmet match their recipes
    // exactly, and 2 wood is one short of the potion's 3.
    struct Case {
        const char* name;
        int32_t item;
        bool wornHelmet;
        int32_t pocketWood;
        const char* tip;
        int32_t queued;
    };
    const Case cases[] = {
        {"wood from the pocket", kPotion, false, 3, nullptr, 1},
        {"a worn helmet is taken", kBerry, true, 0, nullptr, 1},
        {"too little wood", kPotion, false, 2, "tip 无法创建道具，材料不足", 0},
    };
    Player().UnlockCraftItems = {kPotion, kBerry};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's entry would otherwise be found by GetCreateCraft and counted again.
        bench->CreatingCraftItems.clear();
        Put(Pocket(0), c.pocketWood > 0 ? kWood : 0, c.pocketWood);
        Put(Equip(EEquipPair::Toukui), c.wornHelmet ? kHelmet : 0, 1);
        Enter(bench);
        auto entry = create->BuildingItemList.ContentList();
        // The potion's recipe stands before the berry's in the craft table, hence index 0 for the
        // potion and 1 for the berry.
        Tap(entry[c.item == kPotion ? 0 : 1].Get());
        log.clear();
        // Called directly rather than tapped, because the button is not shown when the ingredients
        // are short, and that case has to reach the handler too.
        create->OnClickCreate();
        ItemSlotCreating* queued = bench->GetCreateCraft(c.item, false);
        EXPECT_EQ(queued != nullptr ? queued->Num : 0, c.queued);
        if (c.tip != nullptr) {
            EXPECT_EQ(Events(), (CallLog{c.tip}));
            // A refused order must leave the wood as it was: 2 before and 2 after.
            EXPECT_EQ(Pocket(0).Count, c.pocketWood);
        } else {
            EXPECT_EQ(Player().GetItemCount(kWood, true), 0);
            EXPECT_EQ(Player().GetItemCount(kHelmet, true), 0);
            EXPECT_TRUE(create->CreatingItemRoot.Get()->ActiveSelf());
            EXPECT_EQ(create->CreatingItemList.ContentList().size(), 1u);
            // The ingredients are gone, so the panel has to refresh itself after queuing and hide
            // the button.
            EXPECT_FALSE(PanelParts::Shown(create->UICreate.Get())) << "nothing left to pay";
        }
    }
}

TEST_F(UIBuildingCreateTest, QueueRowsShowTheirStateAndProgress) {
    Player().UnlockCraftItems = {kPotion};
    Entry(kPotion, 2, Type::Pending, 0);
    // Half done after 15 s means that the whole craft takes 30 s. The frame run by Enter adds 0.05
    // s, which gives 50.2% and still shows as 50%.
    Entry(kSoup, 1, Type::Creating, Now() - 15 * kSecond);
    Entry(kBerry, 1, Type::Finished, Now() - 60 * kSecond);
    Enter(bench);
    ASSERT_EQ(create->CreatingItemList.ContentList().size(), 3u);
    struct Case {
        const char* name;
        const char* text;
        bool bar, cancel, collect;
        int32_t id, num;
    };
    const Case cases[] = {
        {"pending", "0%", true, true, false, kPotion, 2},
        {"crafting for 15 s", "50%", true, true, false, kSoup, 1},
        {"finished", nullptr, false, false, true, kBerry, 1},
    };
    for (size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        UIItemSlotCreating* row = RowOf(c.id);
        EXPECT_EQ(PanelParts::Shown(row->UIProgress.Get()), c.bar);
        EXPECT_EQ(PanelParts::Shown(row->UIRemove.Get()), c.cancel);
        EXPECT_EQ(PanelParts::Shown(row->UIGet.Get()), c.collect);
        if (c.text != nullptr) {
            EXPECT_EQ(row->UIProgressText.Get()->GetText(), c.text);
        }
        EXPECT_EQ(row->UIItemSlot.Get()->Data->ItemId, c.id);
        EXPECT_EQ(row->UIItemSlot.Get()->Data->Count, c.num);
        // The slot inside a row is for display, so it can be neither dragged nor selected.
        EXPECT_FALSE(row->UIItemSlot.Get()->AllowDrag);
        EXPECT_FALSE(row->UIItemSlot.Get()->AllowSelect);
    }
    // Each frame the crafting bar follows the clock; the pending one stays at 0.
    Frame(3.0);
    // 15 s + 0.05 s + 3 s is 18.05 s of 30 s, or 60.2%, shown as 60%.
    EXPECT_EQ(RowOf(kSoup)->UIProgressText.Get()->GetText(), "60%");
    EXPECT_EQ(RowOf(kPotion)->UIProgressText.Get()->GetText(), "0%");
}

TEST_F(UIBuildingCreateTest, ThePercentIsTheFloorOfTheSinglePrecisionShare) {
    struct Case {
        float value;
        const char* text;
    };
    // The share is scaled by 100 in single precision before the floor. 0.29f is slightly below
    // 0.29, and its product rounds to 29 as a float, whereas in double precision it would stay
    // below 29 and show 28%. 0.999f gives 99.9 and so 99%, which keeps 100% for a finished share.
    const Case cases[] = {{0.0f, "0%"},  {0.1f, "10%"},   {0.29f, "29%"},
                          {0.5f, "50%"}, {0.999f, "99%"}, {1.0f, "100%"}};
    for (const Case& c : cases)
        EXPECT_EQ(UIItemSlotCreating::ProgressText(c.value), c.text) << c.value;
}

// Checks that a refresh replaces the handlers of a reused row and does not add to them. After
// Enter and two more refreshes, handlers that piled up would collect or cancel more than once for
// one tap.
TEST_F(UIBuildingCreateTest, CancelAndCollectActOnceOnTheirRowAfterRefreshes) {
    Player().UnlockCraftItems = {kPotion};
    Entry(kPotion, 1, Type::Pending, 0);
    Entry(kSoup, 1, Type::Finished, 0);
    Enter(bench);
    // Pooled rows get their bindings again on every refresh.
    create->RefreshCreating();
    create->RefreshCreating();
    log.clear();
    Tap(RowOf(kSoup)->UIGet.Get());
    EXPECT_EQ(Player().GetItemCount(kSoup, true), 1);
    ASSERT_EQ(bench->CreatingCraftItems.size(), 1u);
    // The row is looked up again after the collect, since the queue has changed and rows are
    // reused.
    Tap(RowOf(kPotion)->UIRemove.Get());
    EXPECT_TRUE(bench->CreatingCraftItems.empty());
    // The cancelled entry is one potion, worth 3 wood; a second run of the handler would give 6.
    EXPECT_EQ(Player().GetItemCount(kWood, true), 3) << "the ingredients come back once";
    EXPECT_FALSE(create->CreatingItemRoot.Get()->ActiveSelf());
}

}  // namespace
}  // namespace Game::Tidewend
