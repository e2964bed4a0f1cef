/*
 * Checks an inventory slot against a small world of item rows: filling, counting, clearing,
 * dropping, swapping, discarding, levels and tooltips. One log collects lines from the slot events
 * noted by Watch, the player fake, the sound entries and NotingHold, so a single comparison proves
 * both what happened and in which order. Where the preparation writes to that log too, it is
 * cleared just before the call under test. The world and the player install themselves as global
 * instances, so the slots find them without being handed either.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/inventory/ItemBehaviorHold.h"
#include "game/stats/FXCharAtk.h"
#include "game/tools/IBItem.h"
#include "tests/game/inventory/ItemTestSupport.h"

namespace Game::Tidewend {
namespace {

using Testing::CallLog;
using Testing::FakePlayer;
using Testing::ItemTestWorld;
using Testing::MakeSlots;
using Testing::TestModule;
using tw::LogCapture;
using tw::LogLevel;

constexpr int32_t kWood = 10001;    // material, stacks of 5
constexpr int32_t kRope = 10002;    // material, stacks of 1
constexpr int32_t kPotion = 20001;  // item with a use behaviour
constexpr int32_t kAxe = 30001;     // tool with a hold behaviour
constexpr int32_t kHelmet = 50001;  // fixed equipment
constexpr int32_t kRing = 50002;    // dynamic equipment
constexpr int32_t kLost = 60001;    // names a class nobody registered

// A hold behaviour that notes its hooks.
class NotingHold : public ItemBehaviorHold {
  public:
    // Static because the slots create the behaviour by class name, which leaves no place to hand
    // it a log. While it is null the hooks write nothing.
    static inline CallLog* Log = nullptr;
    float UseCD() const override { return 1.0f; }
    // The note carries the index of the slot being bound, so "init 1" tells a test which slot a
    // behaviour ended up on.
    void OnInitialize(ItemSlot& rSlot) override {
        ItemBehaviorHold::OnInitialize(rSlot);
        if (Log)
            Log->push_back("init " + std::to_string(rSlot.SlotIndex));
    }
    void OnUnitialize() override {
        if (Log)
            Log->push_back("uninit");
        ItemBehaviorHold::OnUnitialize();
    }
};

class ItemSlotTest : public ::testing::Test {
  protected:
    // By now the world's constructor has registered the game's types, so the test's own class can
    // be added on top of ItemBehaviorHold. The name given here must equal the BehaviorClass text
    // of the axe row, since that text is how the class is found.
    void SetUp() override {
        tw::Class<NotingHold>("Game.Tidewend.Testing.NotingHold").Base<ItemBehaviorHold>().Ctor<>();
        NotingHold::Log = &log;
        world.AddItemRow(kWood, EItemType::Material, 5, 0.5f);
        world.AddItemRow(kRope, EItemType::Material, 1, 2.0f);
        world.AddItemRow(kPotion, EItemType::Item, 10, 0.1f, "Game.Tidewend.IBItem");
        world.AddItemRow(kAxe, EItemType::Tool, 1, 3.0f, "Game.Tidewend.Testing.NotingHold");
        world.AddItemRow(kHelmet, EItemType::Equip, 1, 1.5f);
        world.AddItemRow(kRing, EItemType::Equip, 1, 0.25f);
        world.AddItemRow(kLost, EItemType::Item, 3, 0.0f, "Game.Tidewend.Nowhere");
        // Level 3, attack 0, health 40, defence 7. PackSize has no parameter, so it is set through
        // the returned row at once, before another row is added.
        world.AddEquipRow(kHelmet, EPropType::Fixed, 3, 0, 40, 7).PackSize = 4;
        // The row's level is 0 because a dynamic piece takes its level from its own data; 25 and
        // 10 are the attack and defence that this level scales.
        world.AddEquipRow(kRing, EPropType::Dynamic, 0, 25, 0, 10);
        world.AddFXRow(1, "锋利", "攻击+{0}", "Game.Tidewend.FXCharAtk");
        world.AddFXRow(2, "坚固", "防御+{0}", "Game.Tidewend.FXCharDef");
        world.Start();
        world.RecordSounds(&log);
    }
    void TearDown() override { NotingHold::Log = nullptr; }

    // Notes the slot's two events, with "*" when the owner was marked changed before.
    void Watch(ItemSlot& rSlot, const std::string& rName) {
        // The name is captured by value, as the delegate outlives this call. TakeDirty clears the
        // mark while reading it, so a star on a later line needs a mark set since the previous
        // "changed" line.
        rSlot.OnSlotChanged += Skerrow::Delegate<void(ItemSlot*)>([this, rName](ItemSlot* s) {
            log.push_back(tw::Format("changed {0} {1}x{2}{3}", rName, s->ItemId, s->Count,
                                     module.TakeDirty() ? " *" : ""));
        });
        rSlot.OnSlotEmptyPrev += Skerrow::Delegate<void(ItemSlot*)>([this, rName](ItemSlot* s) {
            log.push_back(tw::Format("emptyPrev {0} {1}x{2} behaviour:{3}", rName, s->ItemId,
                                     s->Count, s->Behavior ? "yes" : "no"));
        });
    }

    LogCapture capture;
    ItemTestWorld world;
    // Declared before player, which receives its address, and so destroyed after it.
    CallLog log;
    FakePlayer player{&log};
    TestModule module;
};

TEST_F(ItemSlotTest, FillTakesAFreshStackWithinStackMax) {
    struct Case {
        int32_t id;
        int32_t count;
        bool filled;
    };
    // Wood stacks to 5, so 5 fits and 6 is refused; 99999 has no row. A refused Fill leaves the
    // slot at 0x0. A count of 0 is accepted and keeps the id, giving 10001x0.
    for (Case c : {Case{kWood, 5, true}, Case{kWood, 6, false}, Case{99999, 1, false},
                   Case{kWood, 0, true}}) {
        ItemSlot slot;
        EXPECT_EQ(slot.Fill(c.id, c.count), c.filled) << c.id << "x" << c.count;
        EXPECT_EQ(slot.ItemId, c.filled ? c.id : 0);
        EXPECT_EQ(slot.Count, c.filled ? c.count : 0);
    }
}

TEST_F(ItemSlotTest, FillMakesTheBehaviourOfTheRowAndAnnouncesBeforeDynamicData) {
    ItemSlotList slots = MakeSlots({{0, 0}}, &module);
    ItemSlot& slot = *slots[0];
    Watch(slot, "s");
    ASSERT_TRUE(slot.Fill(kAxe, 1));
    ASSERT_NE(slot.Behavior, nullptr);
    EXPECT_NE(slot.Behavior->Cast<NotingHold>(), nullptr);
    EXPECT_EQ(slot.Behavior->Slot(), &slot);
    // The behaviour is bound before the change is announced, so a listener finds it ready. The
    // player's weight refresh comes last.
    EXPECT_EQ(log, (CallLog{"init 0", "changed s 30001x1 *", "weight"}));

    // A new stack replaces the behaviour, unbinding the old one first.
    log.clear();
    ASSERT_TRUE(slot.Fill(kPotion, 2));
    EXPECT_NE(slot.Behavior->Cast<IBItem>(), nullptr);
    // IBItem writes nothing to the log, hence an "uninit" from the axe but no second "init".
    EXPECT_EQ(log, (CallLog{"uninit", "changed s 20001x2 *", "weight"}));
}

TEST_F(ItemSlotTest, AClassNameThatResolvesToNothingGivesNoBehaviourAndNamesTheRow) {
    // Fill still succeeds when the class is unknown: the slot holds the item and merely lacks a
    // behaviour.
    ItemSlot slot;
    ASSERT_TRUE(slot.Fill(kLost, 1));
    EXPECT_EQ(slot.Behavior, nullptr);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error,
        "Unknown class \"Game.Tidewend.Nowhere\" (道具表 Item(60001).BehaviorClass)"));
}

TEST_F(ItemSlotTest, AddCountStacksWithinStackMaxAndEmptiesAtZero) {
    struct Case {
        int32_t start;
        int32_t add;
        int32_t id;  // afterwards
        int32_t count;
        const char* error;
    };
    const char* kTooMany = "操作道具【物品10001(10001)】时减少得数量超过本来得道具数量了！";
    // 3 + 2 = 5 fills the stack. 3 + 3 = 6 exceeds it, so nothing is added, not even the 2 that
    // would fit. 3 - 3 = 0 empties the slot and resets the id; 3 - 4 = -1 does the same but logs
    // an error.
    for (Case c : {Case{3, 2, kWood, 5, nullptr}, Case{3, 3, kWood, 3, nullptr},
                   Case{3, -1, kWood, 2, nullptr}, Case{3, -3, 0, 0, nullptr},
                   Case{3, -4, 0, 0, kTooMany}}) {
        capture.Clear();
        ItemSlotList slots = MakeSlots({{kWood, c.start}}, &module);
        slots[0]->AddCount(c.add);
        EXPECT_EQ(slots[0]->ItemId, c.id) << c.start << "+" << c.add;
        EXPECT_EQ(slots[0]->Count, c.count) << c.start << "+" << c.add;
        EXPECT_EQ(capture.Count(LogLevel::Error), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_TRUE(capture.Contains(LogLevel::Error, c.error));
        }
    }
}

TEST_F(ItemSlotTest, AddCountThatEmptiesAnnouncesBeforeAndAfterWithoutUnbinding) {
    ItemSlotList slots = MakeSlots({{0, 0}}, &module);
    ItemSlot& slot = *slots[0];
    ASSERT_TRUE(slot.Fill(kAxe, 1));
    slot.DyData = std::make_shared<ItemDynamicData>();
    // Fill has marked the module already. Taking that mark here makes the star below the work of
    // AddCount.
    module.TakeDirty();
    Watch(slot, "s");
    log.clear();

    slot.AddCount(-1);
    // During the first event the count is already 0 while id and behaviour are still in place. No
    // "uninit" appears: the behaviour is released without its unbinding hook, unlike in DoClear.
    EXPECT_EQ(log, (CallLog{"emptyPrev s 30001x0 behaviour:yes", "changed s 0x0 *", "weight"}));
    EXPECT_TRUE(slot.IsEmpty());
    EXPECT_EQ(slot.DyData, nullptr);
    EXPECT_EQ(slot.Behavior, nullptr);

    // A change over StackMax is ignored without a word.
    log.clear();
    ItemSlotList wood = MakeSlots({{kWood, 4}}, &module);
    wood[0]->AddCount(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(wood[0]->Count, 4);
}

TEST_F(ItemSlotTest, DoClearUnbindsAndAnnouncesEvenAnEmptySlot) {
    // An Equip slot, because clearing one also refreshes the player's properties, where the Pocket
    // slot of the test above refreshed the weight alone.
    ItemSlotList slots = MakeSlots({{0, 0}, {0, 0}}, &module, EItemSlotType::Equip);
    ItemSlot& slot = *slots[1];
    ASSERT_TRUE(slot.Fill(kAxe, 1));
    module.TakeDirty();
    Watch(slot, "s");
    log.clear();

    slot.DoClear();
    // Here the first event still sees the full stack, 30001x1, and the unbinding falls between the
    // two events.
    EXPECT_EQ(log, (CallLog{"emptyPrev s 30001x1 behaviour:yes", "uninit", "changed s 0x0 *",
                            "weight", "properties"}));
    log.clear();
    slot.DoClear();
    // With nothing to remove, the first event and the unbinding are skipped, yet the module is
    // marked again and both refreshes run.
    EXPECT_EQ(log, (CallLog{"changed s 0x0 *", "weight", "properties"}));
}

TEST_F(ItemSlotTest, DropStacksSwapsAndAlwaysPlaysTheMoveSound) {
    struct Case {
        const char* what;
        std::pair<int32_t, int32_t> target;
        std::pair<int32_t, int32_t> dragged;
        const char* targetAfter;
        const char* draggedAfter;
    };
    // The first slot is the target. 3 + 4 = 7 wood against a limit of 5 leaves 2 in the dragged
    // slot. A full target of the same item takes nothing and is not swapped either.
    for (Case c : {Case{"stack", {kWood, 3}, {kWood, 4}, "10001x5", "10001x2"},
                   Case{"full stack", {kWood, 5}, {kWood, 4}, "10001x5", "10001x4"},
                   Case{"stack of one swaps", {kRope, 1}, {kRope, 1}, "10002x1", "10002x1"},
                   Case{"other item swaps", {kWood, 3}, {kRope, 1}, "10002x1", "10001x3"},
                   Case{"onto empty", {0, 0}, {kWood, 2}, "10001x2", "-"}}) {
        ItemSlotList slots = MakeSlots({c.target, c.dragged}, &module);
        log.clear();
        slots[0]->OnDrop(*slots[1]);
        EXPECT_EQ(Testing::Content(slots),
                  (std::vector<std::string>{c.targetAfter, c.draggedAfter}))
            << c.what;
        ASSERT_FALSE(log.empty()) << c.what;
        EXPECT_EQ(log.back(), "sfx ItemMove") << c.what;
    }
}

TEST_F(ItemSlotTest, DropClearsTheHeldItemFirst) {
    ItemSlotList slots = MakeSlots({{kWood, 1}, {kRope, 1}}, &module);
    // Both ends of the drop are tried, the target and the dragged slot. HoldSlot points at a slot
    // and not at an item, so without the clearing it would refer to other contents after the swap.
    for (int held : {0, 1}) {
        player.HoldSlot = slots[static_cast<size_t>(held)].get();
        log.clear();
        slots[0]->OnDrop(*slots[1]);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), "clearHold");
        EXPECT_EQ(player.HoldSlot, nullptr);
    }
}

TEST_F(ItemSlotTest, SwapAnnouncesThisThenTheOtherThenRebindsTheOtherFirst) {
    ItemSlotList slots = MakeSlots({{0, 0}, {0, 0}}, &module);
    ASSERT_TRUE(slots[0]->Fill(kAxe, 1));
    ASSERT_TRUE(slots[1]->Fill(kAxe, 1));
    Watch(*slots[0], "a");
    Watch(*slots[1], "b");
    // These raw pointers stay valid over the swap because the behaviours move between the slots
    // instead of being made anew.
    ItemBehavior* first = slots[0]->Behavior.get();
    ItemBehavior* second = slots[1]->Behavior.get();
    log.clear();

    slots[0]->DoSwap(*slots[1]);
    // Both slots are announced before either behaviour is bound again, and no "uninit" is written.
    // The star on b's line proves a second mark, as a's line has taken the first.
    EXPECT_EQ(log, (CallLog{"changed a 30001x1 *", "weight", "changed b 30001x1 *", "weight",
                            "init 1", "init 0"}));
    EXPECT_EQ(slots[0]->Behavior.get(), second);
    EXPECT_EQ(slots[1]->Behavior.get(), first);
    EXPECT_EQ(first->Slot(), slots[1].get());
    EXPECT_EQ(second->Slot(), slots[0].get());
}

TEST_F(ItemSlotTest, DiscardRaisesWhileFullThenDecreasesAndNeverTakesMoreThanTheStack) {
    world.Setting().LockItemList = {kRope};
    // Subscribed once for the whole table of cases. The handler reads s->Count itself, so "of 4"
    // proves that the stack is still untouched when the event is raised.
    world.Events().OnItemSlotDiscard +=
        Skerrow::Delegate<void(ItemSlot*, int32_t)>([this](ItemSlot* s, int32_t n) {
            log.push_back(tw::Format("discard {0}x{1} of {2}", s->ItemId, n, s->Count));
        });
    struct Case {
        std::pair<int32_t, int32_t> content;
        int32_t num;
        CallLog expected;
        const char* after;
    };
    // The amount is cut to the stack before the event, so 9 out of 4 is announced as 4. The locked
    // rope and the empty slot stay as silent as the amounts 0 and -5.
    const std::vector<Case> cases = {
        {{kWood, 4}, 3, {"sfx ItemDrop", "discard 10001x3 of 4", "weight"}, "10001x1"},
        {{kWood, 4}, 4, {"sfx ItemDrop", "discard 10001x4 of 4", "weight"}, "-"},
        {{kWood, 4}, 9, {"sfx ItemDrop", "discard 10001x4 of 4", "weight"}, "-"},
        // No amount discards nothing: no sound, no event.
        {{kWood, 4}, 0, {}, "10001x4"},
        {{kWood, 4}, -5, {}, "10001x4"},
        {{kRope, 1}, 1, {}, "10002x1"},
        {{0, 0}, 1, {}, "-"},
    };
    for (const Case& c : cases) {
        ItemSlotList slots = MakeSlots({c.content}, &module);
        log.clear();
        slots[0]->DoDiscard(c.num);
        EXPECT_EQ(log, c.expected) << c.content.first << " discard " << c.num;
        EXPECT_EQ(Testing::Content(slots)[0], c.after);
    }
}

TEST_F(ItemSlotTest, DiscardForgetsTheQuickCraftedPiece) {
    ItemSlotList slots = MakeSlots({{kWood, 2}}, &module);
    player.QuickCreating = slots[0].get();
    log.clear();
    // One of the two pieces remains, yet the reference is dropped, after the sound and before the
    // weight refresh.
    slots[0]->DoDiscard(1);
    EXPECT_EQ(log, (CallLog{"sfx ItemDrop", "quickCreating cleared", "weight"}));
    EXPECT_EQ(player.QuickCreating, nullptr);
}

TEST_F(ItemSlotTest, LevelOfEquipment) {
    ItemSlotList slots = MakeSlots({{kHelmet, 1}, {kRing, 1}, {kWood, 1}, {0, 0}});
    // The helmet is fixed equipment, so its 3 comes from the row. Wood and an empty slot have no
    // equipment level and report 1.
    EXPECT_EQ(slots[0]->Lv(), 3);
    EXPECT_EQ(slots[2]->Lv(), 1);
    EXPECT_EQ(slots[3]->Lv(), 1);

    // 5 x 0.5 = 2.5 goes down to 2 and 7 x 0.5 = 3.5 goes up to 4. 1 x 0.5 = 0.5 goes to 0 and is
    // then lifted to 1.
    struct Case {
        int32_t lv;
        float rate;
        int32_t finish;
    };
    // Halves go to the even neighbour on the single-precision product; never below 1.
    for (Case c : {Case{5, 0.5f, 2}, Case{1, 0.5f, 1}, Case{3, 0.5f, 2}, Case{7, 0.5f, 4},
                   Case{10, 1.2f, 12}, Case{4, 0.5f, 2}, Case{0, 1.0f, 1}}) {
        slots[1]->DyData = std::make_shared<ItemDynamicData>();
        slots[1]->DyData->Lv = c.lv;
        slots[1]->DyData->LvRate = c.rate;
        EXPECT_EQ(slots[1]->Lv(), c.finish) << c.lv << " x " << c.rate;
    }

    slots[1]->DyData.reset();
    slots[1]->SlotType = EItemSlotType::Equip;
    slots[1]->SlotIndex = 1;
    EXPECT_EQ(slots[1]->Lv(), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "装备动态数据丢失(Type:Equip, Index:1)"));
}

TEST_F(ItemSlotTest, TooltipOfMaterialAndFixedEquipment) {
    ItemSlotList slots = MakeSlots({{kWood, 3}, {kHelmet, 1}, {0, 0}});
    // The weight line gives the whole stack first and one piece in brackets: 3 x 0.5 = 1.5. In the
    // helmet's text the attack of 0 gets no line.
    EXPECT_EQ(slots[0]->ToInfoTextList(),
              (std::vector<std::string>{"物品10001", "说明10001", "重量：1.5(0.5)"}));
    EXPECT_EQ(slots[1]->ToInfoTextList(),
              (std::vector<std::string>{"物品50001", "说明50001", "重量：1.5(1.5)", "背包扩展：4",
                                        "装备等级：3", "血量：40", "防御：7"}));
    EXPECT_TRUE(slots[2]->ToInfoTextList().empty());
}

TEST_F(ItemSlotTest, TooltipWeightsShowAtMostSevenSignificantDigits) {
    struct Case {
        float weight;
        int32_t count;
        const char* line;
    };
    // The single-precision products 0.90000004 and 2.0999999 show as the numbers they stand for.
    const Case cases[] = {
        {0.3f, 3, "重量：0.9(0.3)"},
        {0.7f, 3, "重量：2.1(0.7)"},
        {1.25f, 4, "重量：5(1.25)"},
        {0.1f, 1, "重量：0.1(0.1)"},
        {123.4567f, 5, "重量：617.2835(123.4567)"},
    };
    for (const Case& c : cases) {
        // The weight is changed in the shared row itself, and the slots made afterwards read it
        // from there.
        world.Data().GetDataItemFromItemId(kWood)->Weight = c.weight;
        ItemSlotList slots = MakeSlots({{kWood, c.count}});
        EXPECT_EQ(slots[0]->ToInfoTextList()[2], c.line);
    }
}

TEST_F(ItemSlotTest, TooltipOfDynamicEquipmentScalesByLevelAndListsMergedAffixes) {
    ItemSlotList slots = MakeSlots({{kRing, 1}});
    Item ring(kRing, 1);
    ring.UpdateLv(10, 1.0f);
    // Affix 1 comes twice, with 3 and 4, and has to show once as 7. FXCharAtk serves for affix 2
    // as well, since name and text come from the row of the id.
    for (auto [id, v1] : {std::pair{1, 3}, std::pair{2, 5}, std::pair{1, 4}}) {
        auto fx = std::make_shared<FXCharAtk>();
        fx->Id = id;
        fx->V1 = v1;
        ring.AddFXBehavior(fx);
    }
    slots[0]->DyData = ring.DyData;
    // 10 / 100 x 25 = 2.5 goes to 2; 10 / 100 x 10 = 1.
    EXPECT_EQ(slots[0]->ToInfoTextList(),
              (std::vector<std::string>{"锋利的坚固 物品50002", "说明50002", "重量：0.25(0.25)",
                                        "装备等级：10", "攻击：2", "防御：1", "锋利：攻击+7",
                                        "坚固：防御+5"}));
    // The merging must not touch the stored affixes: the first one still holds 3 after the tooltip
    // showed 7.
    EXPECT_EQ(ring.DyData->FxList[0]->V1, 3);
}

TEST_F(ItemSlotTest, TooltipOfDynamicEquipmentWithoutDataShowsLevelOne) {
    // MakeSlots gives the ring no dynamic data, so the text ends at the level and the error names
    // the default place, Pocket and index 0.
    ItemSlotList slots = MakeSlots({{kRing, 1}});
    EXPECT_EQ(
        slots[0]->ToInfoTextList(),
        (std::vector<std::string>{"物品50002", "说明50002", "重量：0.25(0.25)", "装备等级：1"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "装备动态数据丢失(Type:Pocket, Index:0)"));
}

TEST_F(ItemSlotTest, DerivedValues) {
    // 99999 gets into a slot because MakeSlots writes the id directly; Fill would refuse it. Such
    // a slot has no row and reports a StackMax of 0.
    ItemSlotList slots = MakeSlots({{kWood, 3}, {kPotion, 1}, {99999, 2}, {0, 0}});
    EXPECT_EQ(slots[0]->StackMax(), 5);
    EXPECT_EQ(slots[0]->StackFreeSpaceNum(), 2);
    EXPECT_FALSE(slots[0]->CanUse());
    EXPECT_TRUE(slots[1]->CanUse());
    EXPECT_EQ(slots[2]->StackMax(), 0);
    EXPECT_EQ(slots[2]->Data(), nullptr);
    EXPECT_TRUE(slots[3]->IsEmpty());
    EXPECT_EQ(slots[0]->Equip(), nullptr);
    EXPECT_EQ(MakeSlots({{kHelmet, 1}})[0]->Equip()->Id, kHelmet);
}

}  // namespace
}  // namespace Game::Tidewend
