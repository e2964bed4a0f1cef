/*
 * Saves a list of item slots to JSON, reads it back and checks that behaviours and affixes return
 * as their own classes. Each polymorphic object is written with a $type name, which the reader
 * uses to choose the class to create. Fields that exist only at run time are left out, so a
 * restored list has to go through InitializeSlot before its slots are used. The last test reads a
 * class name that is not registered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/serialize/FieldJson.h"
#include "game/stats/FXCharAtk.h"
#include "game/stats/FXCharMoveSpeed.h"
#include "game/tools/IBItem.h"
#include "tests/game/inventory/ItemTestSupport.h"

namespace Game::Tidewend {
namespace {

// A saved list of slots, as the modules keep them.
struct SlotListRecord {
    ItemSlotList Slots;
};

class ItemSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The record is described by hand here because ToJson and FromJson reach its slots through
        // the registered field.
        tw::Class<SlotListRecord>("Game.Tidewend.Testing.SlotListRecord")
            .Field("Slots", &SlotListRecord::Slots);
        world.AddItemRow(20001, EItemType::Item, 10, 0.0f, "Game.Tidewend.IBItem").BehaviorV1 = 0;
        world.AddItemRow(50001, EItemType::Equip, 1);
        world.Start();
    }

    tw::LogCapture capture;
    Testing::ItemTestWorld world;
};

TEST_F(ItemSaveTest, SlotsKeepBehavioursAndAffixesWithTheirClasses) {
    SlotListRecord saved;
    saved.Slots = Testing::MakeSlots({{0, 0}, {0, 0}, {0, 0}});
    ASSERT_TRUE(saved.Slots[0]->Fill(20001, 4));
    ASSERT_TRUE(saved.Slots[1]->Fill(50001, 1));
    Item ring(50001, 1);
    ring.UpdateLv(6, 0.75f);
    auto atk = std::make_shared<FXCharAtk>();
    atk->Id = 1;
    atk->V1 = 5;
    auto speed = std::make_shared<FXCharMoveSpeed>();
    speed->Id = 2;
    speed->V1 = 15;
    ring.AddFXBehavior(atk);
    ring.AddFXBehavior(speed);
    // The slot shares ring's dynamic data through the pointer, so the level and both affixes are
    // saved as part of the slot.
    saved.Slots[1]->DyData = ring.DyData;

    const std::string text = tw::ToJson(saved);
    EXPECT_NE(text.find("\"$type\":\"Game.Tidewend.IBItem\""), std::string::npos) << text;
    // The match covers one unbroken run of text, so it also fixes the field order: $type, Id, V1,
    // then FieldName.
    EXPECT_NE(text.find("\"$type\":\"Game.Tidewend.FXCharMoveSpeed\",\"Id\":2,\"V1\":15,"
                        "\"FieldName\":\"MoveSpeedRate\""),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("SlotType"), std::string::npos) << "run-time fields are not saved";

    SlotListRecord restored;
    ASSERT_TRUE(tw::FromJson(restored, text));
    // Slot type and owner are not in the saved text, so they are set again here. The owner may be
    // null.
    ItemSlotExtension::InitializeSlot(restored.Slots, EItemSlotType::Pocket, nullptr);
    ASSERT_EQ(restored.Slots.size(), 3u);
    EXPECT_EQ(Testing::Content(restored.Slots),
              (std::vector<std::string>{"20001x4", "50001x1", "-"}));
    ASSERT_NE(restored.Slots[0]->Behavior, nullptr);
    EXPECT_NE(restored.Slots[0]->Behavior->Cast<IBItem>(), nullptr);
    // The behaviour must point to the restored slot and not to the one it was saved from.
    EXPECT_EQ(restored.Slots[0]->Behavior->Slot(), restored.Slots[0].get());
    const auto& data = restored.Slots[1]->DyData;
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Lv, 6);
    EXPECT_FLOAT_EQ(data->LvRate, 0.75f);
    ASSERT_EQ(data->FxList.size(), 2u);
    // The casts fail if an affix comes back as its base class, which would lose fields such as
    // FieldName.
    EXPECT_NE(dynamic_cast<FXCharAtk*>(data->FxList[0].get()), nullptr);
    auto* restoredSpeed = dynamic_cast<FXCharMoveSpeed*>(data->FxList[1].get());
    ASSERT_NE(restoredSpeed, nullptr);
    EXPECT_EQ(restoredSpeed->FieldName, "MoveSpeedRate");
    EXPECT_EQ(restoredSpeed->V1, 15);
    EXPECT_EQ(restored.Slots[2]->Behavior, nullptr);
}

TEST_F(ItemSaveTest, ABehaviourOfAClassNoLongerKnownReadsAsAbsent) {
    SlotListRecord restored;
    const std::string text =
        "{\"Slots\":[{\"$type\":\"Game.Tidewend.ItemSlot\",\"ItemId\":20001,\"Count\":2,"
        "\"DyData\":null,\"Behavior\":{\"$type\":\"Game.Tidewend.Gone\"}}]}";
    // An unknown class does not fail the whole read: id and count survive, only the behaviour
    // becomes null, and at least one error is logged.
    ASSERT_TRUE(tw::FromJson(restored, text));
    ASSERT_EQ(restored.Slots.size(), 1u);
    EXPECT_EQ(restored.Slots[0]->ItemId, 20001);
    EXPECT_EQ(restored.Slots[0]->Count, 2);
    EXPECT_EQ(restored.Slots[0]->Behavior, nullptr);
    EXPECT_GE(capture.Count(tw::LogLevel::Error), 1);
}

}  // namespace
}  // namespace Game::Tidewend
