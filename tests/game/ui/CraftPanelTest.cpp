/*
 * Tests the hand-craft panel from the recipe lists to the finished item: what it refuses and why,
 * what it takes and gives, and when its lists, counts and red dots change. The fixture adds
 * recipes that each lead to a different outcome, then opens the panel with an empty pack. Tests
 * either call OnCraft directly or tap the controls, and compare the shared log, where tips, ad
 * requests, the return to the main screen and craft statistics appear in the order they happened.
 * Enter clears that log, so it has to come before the action under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ads/Ad.h"
#include "game/ads/IAd.h"
#include "game/ads/IRemoteConfig.h"
#include "game/ads/RemoteConfig.h"
#include "game/data/DataCraftType.h"
#include "game/data/DataItemCraft.h"
#include "game/player/MPlayer.h"
#include "game/ui/panels/PanelParts.h"
#include "game/ui/panels/UICraft.h"
#include "game/ui/panels/UICraftListItem.h"
#include "game/ui/panels/UIQuickCreateCraft.h"
#include "game/ui/widgets/UIItemSlotRequire.h"
#include "tests/game/ui/PanelTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

constexpr int32_t kBench = 41010;  // a workbench, placed on the ship or not
constexpr int32_t kNoRow = 41099;  // a building id without an item row
constexpr int32_t kTools = 2;      // hand-craft category of the potion
constexpr int32_t kPieces = 3;     // hand-craft category of the piece

// An interstitial provider that notes what it is asked.
class ScriptedAd : public IAd {
  public:
    // The log is borrowed from the fixture and must outlive this provider.
    explicit ScriptedAd(CallLog* rLog) : mLog(rLog) {}
    // The callback is dropped without being called, so a rewarded ad never reports a result here.
    void DoVAd(VAdCallback) override { mLog->push_back("VAd"); }
    void CancelVAd() override {}
    void DoIAd() override {}
    void CancelIAd() override {}
    void DoIAd2() override { mLog->push_back("IAd2"); }
    void CancelIAd2() override {}
    void DoEvent(const std::string& rEvent, const std::string& rRoute) override {
        // For example, event IAd with route 制作界面 is noted as "ad IAd 制作界面".
        mLog->push_back("ad " + rEvent + " " + rRoute);
    }

  private:
    CallLog* mLog;
};

class CraftPanelTest : public PanelTest {
  protected:
    void AddRows() override {
        PanelTest::AddRows();
        world.AddItemRow(kBench, EItemType::Building, 1, 1.0f).Name = "工作台";
        // An ingredient id of 0 means there is no second ingredient, and a building id of 0 means
        // no building is needed.
        auto recipe = [this](int32_t nId, int32_t nA, int32_t nANum, int32_t nB, int32_t nBNum,
                             int32_t nBuilding) {
            DataItemCraft craft;
            craft.Id = nId;
            craft.Compose0ItemId = nA;
            craft.Compose0ItemNum = nANum;
            craft.Compose1ItemId = nB;
            craft.Compose1ItemNum = nBNum;
            craft.RequireBuildingItemId = nBuilding;
            world.Data().CraftTable.push_back(craft);
        };
        // The recipes cover the outcomes in turn: the potion needs 2 wood and 1 rope, the soup a
        // known building, the meat a building without a row, and the berry a ring, which can also
        // be worn.
        recipe(kPotion, kWood, 2, kRope, 1, 0);
        recipe(kSoup, kWood, 1, 0, 0, kBench);
        recipe(kMeat, kWood, 1, 0, 0, kNoRow);
        recipe(kBerry, kRing, 1, 0, 0, 0);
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
        // The provider must be in place before the panel opens, because showing the panel already
        // asks for an ad.
        ads = std::make_unique<Ad>();
        ads->Impl = std::make_shared<ScriptedAd>(&log);
        // A non-owning reference: the unique_ptr keeps the object, so TearDown clears this
        // reference before it frees the Ad.
        Ad::GInstance = tw::Ref<Ad>(ads.get());
        // A probability of 1 keeps chance out of the tests that compare the whole log. The setting
        // is global, so TearDown sets it to 0.
        Feed().SetShowFeedProbability(1.0f);
        Watch(world.Events().OnStatCraftItem, "stat");
        Player().UnlockCraftItems = {kPotion};
        // The potion counts as owned before and the piece does not, which decides which entry
        // starts with a red dot.
        Player().UnlockItems = {kWood, kRope, kPotion};
        Empty();
        panel = Open<UIQuickCreateCraft>(UIQuickCreateCraft::kTemplateName);
        ASSERT_NE(panel, nullptr);
        Enter();
    }
    void TearDown() override {
        Feed().SetShowFeedProbability(0.0f);
        Ad::GInstance = {};
        ads.reset();
        PanelTest::TearDown();
    }
    // InstanceCur hands out a const reference, and the setter needs a mutable one.
    static IRemoteConfig& Feed() { return const_cast<IRemoteConfig&>(RemoteConfig::InstanceCur()); }
    // Clears pocket and quick slots but leaves worn equipment alone.
    void Empty() {
        for (size_t i = 0; i < Player().PocketSlotList.size(); ++i)
            Put(Pocket(i), 0, 0);
        for (size_t i = 0; i < Player().QuickSlotList.size(); ++i)
            Put(Quick(i), 0, 0);
    }
    // As the main screen enters the mode: shown, then refreshed.
    void Enter() {
        // Hiding first makes the next call a real change, so the show handling runs even if the
        // panel was already visible.
        panel->GetGameObject()->SetActive(false);
        panel->GetGameObject()->SetActive(true);
        panel->Refresh();
        Frame(0.05);
        log.clear();
    }
    UICraftListItem* AllEntry(size_t i) {
        return static_cast<UICraftListItem*>(panel->CraftListAll.ContentList().at(i).Get());
    }
    // The ids in display order. Data is read unchecked, so this suits listed entries, not pooled
    // ones, whose Data is null.
    std::vector<int32_t> AllIds() {
        std::vector<int32_t> ids;
        for (const auto& entry : panel->CraftListAll.ContentList())
            ids.push_back(entry.Get()->Data->Id);
        return ids;
    }
    DataItem* Row(int32_t nId) { return world.Data().GetDataItemFromItemId(nId); }
    // The true argument makes the count include worn equipment: a ring that is only worn counts as
    // 1.
    int32_t Held(int32_t nId) { return Player().GetItemCount(nId, true); }

    std::unique_ptr<Ad> ads;
    UIQuickCreateCraft* panel = nullptr;
};

TEST_F(CraftPanelTest, ShowingListensThenAsksForTheInterstitial) {
    panel->GetGameObject()->SetActive(false);
    // Drops whatever hiding logged, so the expected list holds the effects of showing alone.
    log.clear();
    panel->GetGameObject()->SetActive(true);
    EXPECT_EQ(Events(), (CallLog{"IAd2", "ad IAd 制作界面"}));
}

TEST_F(CraftPanelTest, EachRefusalTellsWhyAndTakesNothing) {
    // One stack to place before the attempt; quick chooses the quick bar over the pocket.
    struct Fill {
        bool quick;
        size_t index;
        int32_t id;
        int32_t count;
    };
    struct Case {
        const char* name;
        int32_t item;
        std::vector<Fill> fills;
        bool ringWorn;
        const char* tip;
    };
    // No slot is free. Paying 2 wood and 1 rope would empty pockets 0 and 1, but room is judged
    // before anything is taken, so the potion is refused.
    const std::vector<Fill> crowded = {
        {false, 0, kWood, 2}, {false, 1, kRope, 1}, {false, 2, kHelmet, 1}, {false, 3, kArmour, 1},
        {true, 0, kFish, 10}, {true, 1, kFish, 10}, {true, 2, kFish, 10}};
    // The tips show the order of reasons. One wood against the 2 needed is a shortage, while 5
    // wood is plenty for soup and meat, so those two fail on the building. Its name comes from the
    // item row, or is the id 41099 when there is no row.
    const Case cases[] = {
        {"too few ingredients",
         kPotion,
         {{false, 0, kWood, 1}, {false, 1, kRope, 1}},
         false,
         "道具数量不足"},
        {"an ingredient only worn does not count", kBerry, {}, true, "道具数量不足"},
        {"the workbench is not on the ship",
         kSoup,
         {{false, 0, kWood, 5}},
         false,
         "缺少关键建筑 【工作台】"},
        {"a building without a row is named by id",
         kMeat,
         {{false, 0, kWood, 5}},
         false,
         "缺少关键建筑 【41099】"},
        {"a pack that would fit only after paying", kPotion, crowded, false, "背包空间不足!!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Empty();
        // Empty does not touch equipment, so the ring slot is set anew for each case; id 0 takes
        // the ring off.
        Put(Equip(EEquipPair::Jiezhi), c.ringWorn ? kRing : 0, 1);
        for (const Fill& f : c.fills)
            Put(f.quick ? Quick(f.index) : Pocket(f.index), f.id, f.count);
        const int32_t wood = Held(kWood), rope = Held(kRope);
        log.clear();
        panel->OnCraft(Row(c.item));
        // Comparing the whole log also proves that no statistic was sent and the main screen was
        // not opened.
        EXPECT_EQ(Events(), (CallLog{std::string("tip ") + c.tip}));
        EXPECT_EQ(Held(kWood), wood);
        EXPECT_EQ(Held(kRope), rope);
        EXPECT_EQ(Held(c.item), 0);
        EXPECT_EQ(Held(kRing), c.ringWorn ? 1 : 0);
    }
}

TEST_F(CraftPanelTest, AFullPackWithAStackThatHasRoomCraftsAndStaysOpen) {
    Put(Pocket(0), kWood, 2);
    Put(Pocket(1), kRope, 1);
    Put(Pocket(2), kPotion, 3);
    Put(Pocket(3), kHelmet, 1);
    // The fish fill the last slots, so the potion stack in pocket 2 is the one place with room.
    for (size_t i = 0; i < 3; ++i)
        Put(Quick(i), kFish, 10);
    log.clear();
    panel->OnCraft(Row(kPotion));
    EXPECT_EQ(Pocket(2).Count, 4);
    EXPECT_EQ(Held(kWood), 0);
    // Only a stack grew: no slot came back, so the panel stays.
    EXPECT_EQ(Events(), (CallLog{"stat " + std::to_string(kPotion) + " 1"}));
}

TEST_F(CraftPanelTest, TappingARecipeAndCraftShowsTheDetailAndReturnsToTheMainScreen) {
    Put(Pocket(0), kWood, 4);
    Put(Pocket(1), kRope, 1);
    // Entering again after the items are placed starts the test from a refreshed panel and an
    // empty log.
    Enter();
    ASSERT_EQ(AllIds(), (std::vector<int32_t>{kPotion}));
    EXPECT_FALSE(PanelParts::Shown(panel->Craft.Get()));
    Tap(AllEntry(0));
    ASSERT_TRUE(PanelParts::Shown(panel->Craft.Get()));
    UICraft* craft = panel->Craft.Get();
    EXPECT_EQ(craft->Name.Get()->GetText(), Row(kPotion)->Name);
    ASSERT_EQ(craft->RequireItemList.ContentList().size(), 2u);
    // Looks the text up in the list at each call, so it stays right if the requirement entries are
    // rebuilt after a craft.
    auto need = [&](size_t i) {
        return static_cast<UIItemSlotRequire*>(craft->RequireItemList.ContentList()[i].Get())
            ->UINum.Get();
    };
    // Held amount, then required amount: 4 wood for the 2 needed.
    EXPECT_EQ(need(0)->GetText(), "4/2");
    EXPECT_EQ(need(1)->GetText(), "1/1");
    log.clear();
    Tap(panel->BtnCraft.Get());
    EXPECT_EQ(Held(kPotion), 1);
    // The potion took a new slot, so the panel returns to the main screen, and does so before the
    // statistic is sent.
    EXPECT_EQ(Events(), (CallLog{"main", "stat " + std::to_string(kPotion) + " 1"}));
    // The counts follow the inventory while the detail is shown.
    EXPECT_EQ(need(0)->GetText(), "2/2");
    EXPECT_EQ(need(1)->GetText(), "0/1");
    // Red marks a shortage: no rope is left for the 1 needed.
    EXPECT_EQ(need(1)->GetColor(), tw::Color(1, 0, 0, 1));
}

TEST_F(CraftPanelTest, ABuildingPieceGoesIntoTheHand) {
    Player().UnlockCraftItems = {kPiece};
    Put(Pocket(0), kWood, 4);
    Put(Pocket(1), kRope, 2);
    log.clear();
    panel->OnCraft(Row(kPiece));
    ASSERT_TRUE(Player().QuickBuildingItemFromQuickCreating);
    EXPECT_EQ(Player().QuickBuildingItemFromQuickCreating->ItemId, kPiece);
    // Compares addresses: the hand holds the very slot object kept for the crafted piece, not a
    // copy of it.
    EXPECT_EQ(Player().HoldSlot.get(), Player().QuickBuildingItemFromQuickCreating.get());
    CallLog events = Events();
    // Other events may lie between, so the test fixes just that the main screen was opened and
    // that the statistic came last.
    EXPECT_NE(std::find(events.begin(), events.end(), "main"), events.end());
    EXPECT_EQ(events.back(), "stat " + std::to_string(kPiece) + " 1");
}

TEST_F(CraftPanelTest, ARecipeUnlockedWhileHiddenIsListedAtTheNextEntry) {
    panel->GetGameObject()->SetActive(false);
    // A hidden panel does not follow unlocks, so the full list stays as it was until the next
    // entry.
    Player().DoAddUnlockCraftItem(kPiece, true);
    EXPECT_EQ(AllIds(), (std::vector<int32_t>{kPotion}));
    EXPECT_TRUE(panel->CraftListType.ContentList().empty()) << "not filled while hidden";
    Enter();
    EXPECT_EQ(AllIds(), (std::vector<int32_t>{kPotion, kPiece}));
    EXPECT_TRUE(panel->CraftListType.ContentList().empty()) << "filled only on an unlock";
    // The same call on a visible panel fills the category list with the two categories from
    // AddRows.
    Player().DoAddUnlockCraftItem(kMeat, true);
    EXPECT_EQ(panel->CraftListType.ContentList().size(), 2u);
}

TEST_F(CraftPanelTest, ARedDotGoesOnceTheItemWasOwned) {
    Player().UnlockCraftItems = {kPotion, kPiece};
    Enter();
    ASSERT_EQ(AllIds(), (std::vector<int32_t>{kPotion, kPiece}));
    EXPECT_FALSE(PanelParts::Shown(AllEntry(0)->NewFlag.Get())) << "potion owned before";
    EXPECT_TRUE(PanelParts::Shown(AllEntry(1)->NewFlag.Get()));
    Item piece(kPiece, 1);
    // No refresh follows: the visible entry reacts to the added item by itself and drops its dot.
    Player().AddItem(piece, false);
    EXPECT_FALSE(PanelParts::Shown(AllEntry(1)->NewFlag.Get()));
}

// Clearing the list returns the entry to a pool, where it still hears item events. With Data null
// it must leave its widgets alone, and the marker text shows whether it did.
TEST_F(CraftPanelTest, APooledEntryHearsAddsAndShowsNothing) {
    UICraftListItem* entry = AllEntry(0);
    entry->Name.Get()->SetText("kept");
    panel->CraftListAll.Clear();
    ASSERT_EQ(entry->Data, nullptr);
    Item wood(kWood, 1);
    Player().AddItem(wood, false);
    EXPECT_EQ(entry->Name.Get()->GetText(), "kept");
}

TEST_F(CraftPanelTest, DefaultSelectClicksTheFirstRecipeAfterTheFrame) {
    panel->StartCoroutine(panel->DefaultSelectCraft(tw::Ref<UIQuickCreateCraft>(panel)));
    // Starting the routine selects nothing yet; the click comes once a frame has passed.
    EXPECT_EQ(panel->CraftListAll.CurSelect(), nullptr);
    Frame(0.05);
    EXPECT_EQ(panel->CraftListAll.CurSelect(), Row(kPotion));
    EXPECT_TRUE(PanelParts::Shown(panel->Craft.Get()));
}

TEST_F(CraftPanelTest, ACategoryShowsItsRecipesOverTheFullList) {
    Player().UnlockCraftItems = {kPotion, kPiece};
    // The category list is filled on an unlock, not by assigning UnlockCraftItems, so one more
    // recipe is unlocked through the player.
    Player().DoAddUnlockCraftItem(kMeat, true);
    ASSERT_EQ(panel->CraftListType.ContentList().size(), 2u);
    // Index 1 is the pieces category, so the potion and the meat must be missing from the list it
    // opens.
    Tap(panel->CraftListType.ContentList()[1].Get());
    EXPECT_TRUE(panel->CraftListPlane.Get()->ActiveInHierarchy());
    ASSERT_EQ(panel->CraftList.ContentList().size(), 1u);
    EXPECT_EQ(panel->CraftList.ContentList()[0].Get()->Data->Id, kPiece);
}

}  // namespace
}  // namespace Game::Tidewend
