/*
 * Checks how a display name is put together from an item's row name and the names of its affix
 * rows. The fixture registers one item row and three affix rows, and each case is sent through
 * three entry points that must agree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/inventory/ItemName.h"
#include "game/stats/FXBehaviorExtension.h"
#include "game/stats/FXCharAtk.h"
#include "tests/game/inventory/ItemTestSupport.h"

namespace Game::Tidewend {
namespace {

// Class and V1 are the same for each id, so a different prefix can only come from the row that Id
// selects.
std::shared_ptr<FXBehavior> Affix(int32_t nId) {
    auto fx = std::make_shared<FXCharAtk>();
    fx->Id = nId;
    fx->V1 = 1;
    return fx;
}

class ItemNameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.AddItemRow(50001, EItemType::Equip, 1).Name = "铁剑";
        world.AddFXRow(1, "锋利", "", "Game.Tidewend.FXCharAtk");
        world.AddFXRow(2, "坚固", "", "Game.Tidewend.FXCharAtk");
        world.AddFXRow(3, "迅捷", "", "Game.Tidewend.FXCharAtk");
        world.Start();
    }
    tw::LogCapture capture;
    Testing::ItemTestWorld world;
};

TEST_F(ItemNameTest, NamesFollowTheFirstTwoAffixes) {
    struct Case {
        FXBehaviorList list;
        const char* name;
    };
    // One affix is joined to the name with 的. With two, 的 follows the first and a space follows
    // the second; a third adds nothing.
    const std::vector<Case> cases = {
        {{}, "铁剑"},
        {{Affix(1)}, "锋利的铁剑"},
        {{Affix(1), Affix(2)}, "锋利的坚固 铁剑"},
        {{Affix(1), Affix(2), Affix(3)}, "锋利的坚固 铁剑"},
        {{Affix(3), Affix(3)}, "迅捷的迅捷 铁剑"},  // no merging by id
        {{nullptr, Affix(2)}, "坚固的铁剑"},        // a lost affix is passed over
    };
    for (const Case& c : cases) {
        ItemDynamicData data;
        data.FxList = c.list;
        EXPECT_EQ(ItemName::GetName(50001, &data), c.name);
        EXPECT_EQ(ItemName::GenName("铁剑", &c.list), c.name);
        EXPECT_EQ(FXBehaviorExtension::GenNameFromFX(&c.list, "铁剑"), c.name);
    }
    EXPECT_EQ(FXBehaviorExtension::GenNameFromFX(nullptr, "铁剑"), "铁剑");
}

TEST_F(ItemNameTest, ItemsSlotsAndMissingRows) {
    Item plain(50001, 1);
    EXPECT_EQ(ItemName::GetName(plain), "铁剑");
    plain.AddFXBehavior(Affix(2));
    EXPECT_EQ(ItemName::GetName(plain), "坚固的铁剑");
    ItemSlot slot;
    slot.ItemId = 50001;
    slot.Count = 1;
    EXPECT_EQ(ItemName::GetName(slot), "铁剑");
    // An id without a row falls back to 道具 plus the id, and the affix held in plain's dynamic data
    // does not alter that.
    EXPECT_EQ(ItemName::GetName(12345, nullptr), "道具12345");
    EXPECT_EQ(ItemName::GetName(12345, plain.DyData.get()), "道具12345");
}

}  // namespace
}  // namespace Game::Tidewend
