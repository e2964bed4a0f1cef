/*
 * Checks the operations on lists of item slots: adding, forecasting overflow, removing, counting,
 * weighing and initializing, and then the merging and cloning of plain item lists. Adds fill
 * existing stacks first and empty slots afterwards, up to the stack size in the item's row, and
 * return what did not fit. The same add also runs on a list of counts, which must end in the same
 * state as the real slots. The fixture starts a small item world with three stack sizes, and its
 * module acts as the owner that the slots report to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/items/ItemExtension.h"
#include "game/stats/FXCharAtk.h"
#include "tests/game/inventory/ItemTestSupport.h"

namespace Game::Tidewend {
namespace {

using Testing::CallLog;
using Testing::Content;
using Testing::FakePlayer;
using Testing::ItemTestWorld;
using Testing::MakeSlots;
using Testing::TestModule;
using Strings = std::vector<std::string>;

constexpr int32_t kA = 10001;  // stacks of 5, weight 0.5
constexpr int32_t kB = 10002;  // stacks of 10, weight 2
constexpr int32_t kC = 10003;  // stacks of 1

// "id x count" of every entry, "-" for an empty one and "?" for a missing one.
Strings CountsContent(const ItemSlotExtension::SlotCountList& rCounts) {
    Strings out;
    for (const ItemSlotExtension::SlotCount& entry : rCounts) {
        // A missing entry stands for a null slot, which is different from a slot that exists but
        // holds nothing, so it is tested first.
        if (!entry.Present) {
            out.push_back("?");
        } else {
            out.push_back(entry.ItemId <= 0 ? std::string("-")
                                            : tw::Format("{0}x{1}", entry.ItemId, entry.Count));
        }
    }
    return out;
}

class ItemSlotExtensionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.AddItemRow(kA, EItemType::Material, 5, 0.5f);
        world.AddItemRow(kB, EItemType::Material, 10, 2.0f);
        world.AddItemRow(kC, EItemType::Equip, 1, 1.25f);
        world.AddFXRow(1, "锋利", "攻击+{0}", "Game.Tidewend.FXCharAtk");
        world.Start();
    }

    tw::LogCapture capture;
    ItemTestWorld world;
    CallLog log;
    // Keeps the address of log, so log has to be declared before it and is destroyed after it.
    FakePlayer player{&log};
    TestModule module;
};

TEST_F(ItemSlotExtensionTest, AddTopsUpStacksThenFillsEmptySlots) {
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> slots;
        int32_t id;
        int32_t count;
        Strings after;
        int32_t rest;
        int lastSlot;  // -1: none
    };
    // Adding 13 to a stack of 4 puts 1 there and 5 into the empty slot, leaving 7. In the fifth
    // case the stack in slot 1 is topped up by 4 before slot 0 takes the other 2, so the order of
    // the slots does not put an empty one first. lastSlot names the last empty slot filled; a pure
    // top-up gives none.
    const std::vector<Case> cases = {
        {{{kA, 3}, {0, 0}, {0, 0}}, kA, 7, {"10001x5", "10001x5", "-"}, 0, 1},
        {{{kA, 3}, {0, 0}}, kA, 2, {"10001x5", "-"}, 0, -1},
        {{{kA, 3}, {0, 0}}, kA, 0, {"10001x3", "-"}, 0, -1},
        {{{kA, 4}, {kB, 1}, {0, 0}}, kA, 13, {"10001x5", "10002x1", "10001x5"}, 7, 2},
        {{{0, 0}, {kA, 1}}, kA, 6, {"10001x2", "10001x5"}, 0, 0},
        {{{0, 0}, {0, 0}}, kC, 3, {"10003x1", "10003x1"}, 1, 1},
        {{{0, 0}}, 99999, 3, {"-"}, 3, -1},
    };
    for (const Case& c : cases) {
        ItemSlotList slots;
        for (auto [id, count] : c.slots) {
            auto slot = std::make_shared<ItemSlot>();
            slot->ItemId = id;
            slot->Count = count;
            slots.push_back(slot);
        }
        ItemSlotExtension::InitializeSlot(slots, EItemSlotType::Pocket, &module);
        // The counts are taken before the slots change, so both adds start from the same state.
        ItemSlotExtension::SlotCountList counts = ItemSlotExtension::ToCounts(slots);
        Item item(c.id, c.count);
        // The cases that expect null show that AddItem clears the out parameter itself when no
        // empty slot is filled. The pointer is only compared, never followed.
        ItemSlot* last = reinterpret_cast<ItemSlot*>(&log);  // anything but null
        const int32_t rest = ItemSlotExtension::AddItem(slots, item, last);
        EXPECT_EQ(Content(slots), c.after) << c.id << "x" << c.count;
        EXPECT_EQ(rest, c.rest);
        EXPECT_EQ(item.Count, c.rest) << "the item is consumed";
        EXPECT_EQ(last, c.lastSlot < 0 ? nullptr : slots[static_cast<size_t>(c.lastSlot)].get());

        // The same add on counts ends the same way.
        Item counted(c.id, c.count);
        EXPECT_EQ(ItemSlotExtension::AddItem(counts, counted), c.rest);
        EXPECT_EQ(counted.Count, c.rest);
        EXPECT_EQ(CountsContent(counts), c.after);
    }
}

TEST_F(ItemSlotExtensionTest, TheAddOnCountsPassesOverMissingEntriesLikeTheSlotsAdd) {
    ItemSlotList slots = MakeSlots({{0, 0}, {kA, 4}, {0, 0}}, &module);
    // A null slot is neither filled nor created by an add. Of the 3 items, 1 tops the stack of 4
    // up to 5 and 2 go to the third slot.
    slots[0].reset();
    ItemSlotExtension::SlotCountList counts = ItemSlotExtension::ToCounts(slots);
    Item item(kA, 3);
    ItemSlot* last = nullptr;
    EXPECT_EQ(ItemSlotExtension::AddItem(slots, item, last), 0);
    Item counted(kA, 3);
    EXPECT_EQ(ItemSlotExtension::AddItem(counts, counted), 0);
    EXPECT_EQ(CountsContent(counts), (Strings{"?", "10001x5", "10001x2"}));
    EXPECT_EQ(slots[2]->Count, 2);
}

TEST_F(ItemSlotExtensionTest, TopUpAnnouncesWithoutMarkingTheOwner) {
    ItemSlotList slots = MakeSlots({{kA, 3}}, &module);
    // Discards the mark and the log entries left by building the slots, so the checks below see
    // the top-up alone.
    module.TakeDirty();
    log.clear();
    // The stack takes 2 of the 4 and stops at its limit of 5. The weight is announced, but the
    // module is not marked dirty, so a caller that needs the mark has to set it.
    EXPECT_EQ(ItemSlotExtension::AddItemExist(slots, kA, 4), 2);
    EXPECT_EQ(slots[0]->Count, 5);
    EXPECT_FALSE(module.TakeDirty());
    EXPECT_EQ(log, (CallLog{"weight"}));
}

TEST_F(ItemSlotExtensionTest, DynamicDataMovesIntoTheFirstSlotFilled) {
    ItemSlotList slots = MakeSlots({{0, 0}, {0, 0}}, &module);
    Item item(kA, 8);
    item.UpdateLv(4, 1.0f);
    // A second pointer is kept because the item gives up its own. The 8 items split into 5 and 3,
    // and only the first slot receives the data.
    std::shared_ptr<ItemDynamicData> data = item.DyData;
    ItemSlot* last = nullptr;
    ItemSlotExtension::AddItem(slots, item, last);
    EXPECT_EQ(slots[0]->DyData, data);
    EXPECT_EQ(slots[1]->DyData, nullptr);
    EXPECT_EQ(item.DyData, nullptr);

    // The filled slot announces itself before it receives the dynamic data.
    ItemSlotList watched = MakeSlots({{0, 0}}, &module);
    std::vector<bool> hadData;
    watched[0]->OnSlotChanged += Skerrow::Delegate<void(ItemSlot*)>(
        [&](ItemSlot* s) { hadData.push_back(s->DyData != nullptr); });
    Item ring(kC, 1);
    ring.UpdateLv(2, 1.0f);
    ItemSlotExtension::AddItem(watched, ring, last);
    // The single false shows one announcement, made while the data was still null. A listener that
    // reads DyData at this point sees nothing, and no second call follows once the data arrives.
    EXPECT_EQ(hadData, (std::vector<bool>{false}));
    EXPECT_NE(watched[0]->DyData, nullptr);

    // Empty-only adds leave existing stacks alone.
    ItemSlotList other = MakeSlots({{kA, 1}, {0, 0}}, &module);
    Item more(kA, 2);
    // The stack of 1 has room for 4 more, yet both items go to the empty slot.
    EXPECT_EQ(ItemSlotExtension::AddItemInEmpty(other, more, last), 0);
    EXPECT_EQ(Content(other), (Strings{"10001x1", "10001x2"}));
    EXPECT_EQ(last, other[1].get());
}

TEST_F(ItemSlotExtensionTest, OverflowCountChangesNothing) {
    ItemSlotList slots = MakeSlots({{kA, 3}, {0, 0}, {kB, 9}}, &module);
    struct Case {
        int32_t id;
        int32_t count;
        int32_t overflow;
    };
    // For 10001 there is room for 2 in the stack and 5 in the empty slot, so 7 fit and 8 leave 1
    // over. For 10002 the room is 1 + 10, so 12 also leave 1. An id without a row overflows in
    // full.
    for (Case c : {Case{kA, 7, 0}, Case{kA, 8, 1}, Case{kB, 12, 1}, Case{kC, 2, 1},
                   Case{99999, 4, 4}, Case{kA, 0, 0}}) {
        EXPECT_EQ(ItemSlotExtension::CalcAddItemOverflowCount(slots, c.id, c.count), c.overflow)
            << c.id << "x" << c.count;
    }
    // The cases share one list, and each answer is right only if the calls before it left the
    // slots as they were.
    EXPECT_EQ(Content(slots), (Strings{"10001x3", "-", "10002x9"}));
}

TEST_F(ItemSlotExtensionTest, OverflowListMergesTopsUpThenTakesOneStackPerEmptySlot) {
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> slots;
        std::vector<Item> items;
        Strings rest;
    };
    auto text = [](const std::vector<Item>& items) {
        Strings out;
        for (const Item& i : items)
            out.push_back(tw::Format("{0}x{1}", i.Id, i.Count));
        return out;
    };
    // In the first case the merged entry keeps the place of its first occurrence, and 15 - 2 - 10
    // leaves 3; the single 10001 then finds no empty slot. In the third case the id without a row
    // vanishes from the result instead of being listed as overflow, unlike in
    // CalcAddItemOverflowCount.
    const std::vector<Case> cases = {
        // B stacks of 10: merged to Bx15, top-up of 2, then the empty slot takes 10 of B.
        {{{kB, 8}, {0, 0}}, {Item(kB, 12), Item(kA, 1), Item(kB, 3)}, {"10002x3", "10001x1"}},
        {{{kA, 5}, {0, 0}, {0, 0}}, {Item(kA, 3), Item(kB, 4)}, {}},
        {{{0, 0}}, {Item(99999, 2), Item(kA, 1)}, {"10001x1"}},
        {{}, {Item(kA, 1)}, {"10001x1"}},
    };
    for (const Case& c : cases) {
        ItemSlotList slots;
        for (auto [id, count] : c.slots) {
            auto slot = std::make_shared<ItemSlot>();
            slot->ItemId = id;
            slot->Count = count;
            slots.push_back(slot);
        }
        ItemSlotExtension::InitializeSlot(slots, EItemSlotType::Pocket, &module);
        // The call turns the list it is given into the remainder, so each case works on a copy.
        std::vector<Item> items = c.items;
        ItemSlotExtension::CalcAddItemOverflowList(slots, items);
        EXPECT_EQ(text(items), c.rest);
    }
}

TEST_F(ItemSlotExtensionTest, RemoveWalksStacksInOrder) {
    struct Case {
        int32_t remove;
        Strings after;
        int32_t rest;
    };
    // Removing 5 takes 3 from the first stack and 2 from the second. Removing 9 empties both, 7 in
    // all, and returns the 2 that were not found; other ids are untouched.
    for (Case c :
         {Case{5, {"-", "10001x2", "10002x1"}, 0}, Case{9, {"-", "-", "10002x1"}, 2},
          Case{3, {"-", "10001x4", "10002x1"}, 0}, Case{0, {"10001x3", "10001x4", "10002x1"}, 0}}) {
        ItemSlotList slots = MakeSlots({{kA, 3}, {kA, 4}, {kB, 1}}, &module);
        EXPECT_EQ(ItemSlotExtension::RemoveItem(slots, kA, c.remove), c.rest) << c.remove;
        EXPECT_EQ(Content(slots), c.after) << c.remove;
    }
}

TEST_F(ItemSlotExtensionTest, QueriesAndWeight) {
    ItemSlotList slots = MakeSlots({{kA, 3}, {0, 0}, {kB, 2}, {kA, 4}, {99999, 5}}, &module);
    EXPECT_EQ(ItemSlotExtension::FindFromItemId(slots, kB), slots[2].get());
    EXPECT_EQ(ItemSlotExtension::FindFromItemId(slots, kC), nullptr);
    EXPECT_TRUE(ItemSlotExtension::IsContainItemId(slots, kA));
    EXPECT_FALSE(ItemSlotExtension::IsContainItemId(slots, kC));
    EXPECT_TRUE(ItemSlotExtension::IsContainEmpty(slots));
    // The count adds up separate stacks of the same id, here 3 + 4.
    EXPECT_EQ(ItemSlotExtension::GetItemCount(slots, kA), 7);
    // 7 x 0.5 + 2 x 2; a slot without a row weighs nothing.
    EXPECT_FLOAT_EQ(ItemSlotExtension::GetWeight(slots), 7.5f);
    EXPECT_FALSE(ItemSlotExtension::IsContainEmpty(MakeSlots({{kA, 1}})));
}

TEST_F(ItemSlotExtensionTest, InitializeFillsMissingSlotsAndRebindsBehaviours) {
    // The list starts as three null pointers and only the middle one gets a slot. The call has to
    // create the other two and keep the existing object, so that pointers to it stay valid.
    ItemSlotList slots(3);
    slots[1] = std::make_shared<ItemSlot>();
    ItemSlot* kept = slots[1].get();
    ItemSlotExtension::InitializeSlot(slots, EItemSlotType::Quick, &module);
    ASSERT_TRUE(slots[0] && slots[2]);
    EXPECT_EQ(slots[1].get(), kept);
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i]->SlotIndex, static_cast<int32_t>(i));
        EXPECT_EQ(slots[i]->SlotType, EItemSlotType::Quick);
        EXPECT_EQ(slots[i]->GetModule(), &module);
    }
}

// Merging needs only ids and counts, so no world or item rows are set up. Id 1 becomes 1 + 3 at
// index 0 and id 2 becomes 2 + 1 at index 1.
TEST(ItemExtensionTest, ShrinkMergesIntoFirstOccurrences) {
    std::vector<Item> items = {Item(1, 1), Item(2, 2), Item(1, 3), Item(2, 1)};
    ItemExtension::Shrink(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Id, 1);
    EXPECT_EQ(items[0].Count, 4);
    EXPECT_EQ(items[1].Id, 2);
    EXPECT_EQ(items[1].Count, 3);
    EXPECT_EQ(ItemExtension::GetItemIndex(items, 2), 1);
    EXPECT_EQ(ItemExtension::GetItemIndex(items, 3), -1);
}

TEST_F(ItemSlotExtensionTest, ListAddNeverHoldsThePassedItemAndCloneIsDeep) {
    std::vector<Item> items;
    Item equip(kC, 1);
    equip.UpdateLv(3, 1.0f);
    auto fx = std::make_shared<FXCharAtk>();
    fx->Id = 1;
    fx->V1 = 5;
    equip.AddFXBehavior(fx);
    // The list gets an entry of its own without the dynamic data, so the later add cannot change
    // equip. The entry grows to 3 although the row allows stacks of 1: plain lists ignore the
    // stack size.
    ItemExtension::AddItem(items, equip);
    ItemExtension::AddItem(items, kC, 2);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Count, 3);
    EXPECT_EQ(items[0].DyData, nullptr);

    std::vector<Item> source = {equip};
    std::vector<Item> copy = ItemExtension::Clone(source);
    ASSERT_TRUE(copy[0].DyData);
    // The copy owns new dynamic data and new affix objects, so changing it does not reach the
    // source. The cast below shows that each affix is cloned as its own class, not as the base.
    EXPECT_NE(copy[0].DyData, equip.DyData);
    ASSERT_EQ(copy[0].DyData->FxList.size(), 1u);
    EXPECT_NE(copy[0].DyData->FxList[0], fx);
    EXPECT_NE(dynamic_cast<FXCharAtk*>(copy[0].DyData->FxList[0].get()), nullptr);
    EXPECT_EQ(copy[0].DyData->FxList[0]->V1, 5);
}

}  // namespace
}  // namespace Game::Tidewend
