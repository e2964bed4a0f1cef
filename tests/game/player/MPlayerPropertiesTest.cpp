/*
 * Checks how the player's properties are rebuilt from defaults, equipment, the held item and eaten
 * food, and how render quality is chosen and applied. Tests fill slots or move items between them,
 * let a refresh run, and compare sums worked out from the item rows. A refresh starts from the
 * defaults each time, so repeating it must not add a bonus twice. Food depends on game time, so
 * those tests advance the clock and run frames before reading the result. Settings that shape the
 * slots are changed before the player is first requested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RenderSettings.h"
#include "game/stats/FXCharAtk.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

class MPlayerPropertiesTest : public PlayerTest {
  protected:
    // Puts a new stack of the item into the equip slot the way a drag does.
    void Equip(size_t nIndex, Item rItem) {
        MPlayer& player = Player();
        ItemSlot* last = nullptr;
        // The item first goes into an empty pocket slot, returned through the last argument, and
        // the drop then moves it to the equip slot. The pocket therefore needs a free slot. A
        // failed assertion leaves only this helper, not the calling test.
        ItemSlotExtension::AddItemInEmpty(player.PocketSlotList, rItem, last);
        ASSERT_NE(last, nullptr);
        player.EquipSlotList[nIndex]->OnDrop(*last);
    }
    static Item Ring(int32_t nLv, float fLvRate) {
        Item ring(kRing, 1);
        // The finished level is the stored level times the rate, so 100 at 0.5 gives 50.
        ring.UpdateLv(nLv, fLvRate);
        return ring;
    }
};

TEST_F(MPlayerPropertiesTest, EquipmentAddsItsRowAndTheAverageLevelDividesByEveryEquipSlot) {
    MPlayer& player = Player();
    // The starter tools are tools too: out of the way.
    player.QuickSlotList[0]->DoClear();
    player.QuickSlotList[1]->DoClear();
    player.RefreshProperties();
    EXPECT_EQ(player.Properties->AvgLv, 1);  // nothing worn, no tool
    Equip(0, Item(kHelmet, 1));
    Equip(1, Item(kArmour, 1));
    // The reference stays in use across later refreshes, which refill the same object.
    const PropertiesPlayer& props = *player.Properties;
    EXPECT_EQ(props.HP, 100 + 20 + 30);
    EXPECT_EQ(props.Atk, 10 + 3);
    EXPECT_EQ(props.Def, 2 + 4 + 6);
    EXPECT_EQ(props.PackSize, 4 + 2);
    // The third equip slot is empty but still counts in the divisor: 12 / 3 = 4. With the axe of
    // level 3 it becomes 15 / 4, which is 3 in whole numbers.
    EXPECT_EQ(props.AvgLv, (5 + 7) / 3);

    // A tool in the pack joins the sum and the divisor.
    Item axe(kAxe, 1);
    player.AddItem(axe, false);
    player.RefreshProperties();
    EXPECT_EQ(props.AvgLv, (5 + 7 + 3) / 4);
}

TEST_F(MPlayerPropertiesTest, TheAverageLevelOfTenEquipSlotsWithTwoWornAndATool) {
    // The list is padded before the first Player() call, because the equip slots are built from
    // it. Ten slots plus one for the tool make the divisor 11.
    std::vector<EquipPackSetting>& pairs = world.Setting().EquipPairs;
    while (pairs.size() < 10)
        pairs.push_back(EquipPackSetting{EEquipPair::Hubi, "", ""});
    MPlayer& player = Player();
    Equip(0, Item(kHelmet, 1));
    Equip(1, Item(kArmour, 1));
    player.PocketSlotList[3]->Fill(kAxe, 1);
    player.RefreshProperties();
    EXPECT_EQ(player.Properties->AvgLv, 1);  // 15 / 11
}

TEST_F(MPlayerPropertiesTest, NoEquipSlotAndNoToolGiveLevelOne) {
    // Without pairs the player gets no equip slots, and the average level still reads 1.
    world.Setting().EquipPairs.clear();
    MPlayer& player = Player();
    EXPECT_TRUE(player.EquipSlotList.empty());
    EXPECT_EQ(player.Properties->AvgLv, 1);
}

TEST_F(MPlayerPropertiesTest, ThePocketGrowsToThePackSizeAndNeverShrinks) {
    MPlayer& player = Player();
    Equip(1, Item(kArmour, 1));
    ASSERT_EQ(player.PocketSlotList.size(), 6u);
    // A slot added by growth needs the same index, type and owner as the original ones, or later
    // drops and saves would not find their place.
    EXPECT_EQ(player.PocketSlotList[5]->SlotIndex, 5);
    EXPECT_EQ(player.PocketSlotList[5]->SlotType, EItemSlotType::Pocket);
    EXPECT_EQ(player.PocketSlotList[5]->GetModule(), &player);
    // The last extra slot is filled because it would be the first to go if the pocket shrank.
    player.PocketSlotList[5]->Fill(kWood, 7);

    // Taking the backpack off into the pocket keeps the extra slots and their items.
    player.PocketSlotList[0]->OnDrop(*player.EquipSlotList[1]);
    EXPECT_EQ(player.Properties->PackSize, 4);
    EXPECT_EQ(player.PocketSlotList.size(), 6u);
    EXPECT_EQ(player.PocketSlotList[5]->Count, 7);
}

TEST_F(MPlayerPropertiesTest, DynamicEquipmentScalesByItsFinishedLevelAndAddsItsStoredLevel) {
    MPlayer& player = Player();
    Item ring = Ring(100, 0.5f);  // finished level 50
    auto sharp = std::make_shared<FXCharAtk>();
    sharp->Id = 1;
    sharp->V1 = 7;
    ring.AddFXBehavior(sharp);
    Equip(2, ring);
    const PropertiesPlayer& props = *player.Properties;
    // The ring's attack of 30 is scaled by 50 / 100 to 15, and its modifier adds 7 unscaled.
    EXPECT_EQ(props.Atk, 10 + 15 + 7);
    EXPECT_EQ(props.HP, 100 + 12);  // 12.5 goes to the even 12
    ASSERT_EQ(props.FXList.size(), 1u);
    // The list shares the ring's own modifier object instead of holding a copy.
    EXPECT_EQ(props.FXList[0], sharp);
    // Bonuses use the finished level 50, but the average uses the stored 100: 101 / 4 gives 25.
    EXPECT_EQ(props.AvgLv, (100 + 1) / 4);  // the stored level, and the hammer as best tool

    // A second refresh starts again from the defaults.
    player.RefreshProperties();
    EXPECT_EQ(props.Atk, 10 + 15 + 7);
    EXPECT_EQ(props.FXList.size(), 1u);
}

TEST_F(MPlayerPropertiesTest, DynamicEquipmentWithoutDataCountsAsLevelOneWithNoModifiers) {
    MPlayer& player = Player();
    ItemSlot& slot = *player.EquipSlotList[2];
    // Filling the slot by id gives a ring without the level data that UpdateLv would have set.
    slot.Fill(kRing, 1);
    capture.Clear();
    EXPECT_EQ(player.AddSlotProperties(slot), 1);
    EXPECT_TRUE(capture.Contains(tw::LogLevel::Error, "装备动态数据丢失(Type:Equip, Index:2)"));
    player.RefreshProperties();
    EXPECT_EQ(player.Properties->Atk, 10);  // 1 / 100 x 30 rounds to 0
    // The ring's level 1 and the hammer's 1 over four give 0 in whole numbers, so the result is
    // raised to the minimum of 1.
    EXPECT_EQ(player.Properties->AvgLv, 1);
}

TEST_F(MPlayerPropertiesTest, TheHeldItemAddsItsPropertiesButNotItsLevel) {
    MPlayer& player = Player();
    player.QuickSlotList[2]->Fill(kHelmet, 1);
    // The behaviour is assigned by hand, so it is tied to its slot here before the selection uses
    // it.
    player.QuickSlotList[2]->Behavior = std::make_shared<NotingHold>();
    player.QuickSlotList[2]->Behavior->OnInitialize(*player.QuickSlotList[2]);
    player.DoSelectQuickItem(2);
    EXPECT_EQ(player.Properties->HP, 120);
    EXPECT_EQ(player.Properties->AvgLv, 1);
}

TEST_F(MPlayerPropertiesTest, EveryRefreshReportsTheEquippedCountBeforeTheFoodAndTheChange) {
    MPlayer& player = Player();
    // The helmet is put on before the watches are set, so the count of 1 in the log comes from the
    // refresh that eating triggers.
    Equip(0, Item(kHelmet, 1));
    Watch(world.Events().OnStatEquipMax, "equipMax");
    Watch(world.Events().OnPlayerPropertiesChanged, "changed");
    log.clear();
    player.QuickSlotList[2]->Fill(kFish, 2);
    player.DoEatFood(*player.QuickSlotList[2]);
    EXPECT_EQ(log, (CallLog{"equipMax 1", "changed"}));
}

TEST_F(MPlayerPropertiesTest, AFoodsBonusFadesOverItsKeepTimeDownToALastingShare) {
    MPlayer& player = Player();
    ItemSlot& fish = *player.QuickSlotList[2];
    fish.Fill(kFish, 3);
    player.DoEatFood(fish);
    EXPECT_EQ(fish.Count, 2);
    EXPECT_EQ(player.Properties->HP, 140);  // floor(1.0 x 40)
    EXPECT_EQ(player.Health, 120);          // 100 + 40 / 2, no upper bound
    const Food* food = player.GetEatFood(kFish);
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->AddonHealth, 40);
    EXPECT_FLOAT_EQ(food->KeepTime, 100.0f);

    // Expired but not yet removed by the next food check.
    clock->Advance(100.0);
    app->Frame();
    player.RefreshProperties();
    EXPECT_EQ(player.Properties->HP, 112);  // floor(0.3 x 40)
    // The food check removes the expired record and refreshes, and the lasting share goes with the
    // record: 112 falls back to 100.
    player.UpdateFood();
    EXPECT_EQ(player.GetEatFood(kFish), nullptr);
    EXPECT_EQ(player.Properties->HP, 100);
}

TEST_F(MPlayerPropertiesTest, AFoodMayBeEatenAgainOnlyAtHalfItsKeepTime) {
    MPlayer& player = Player();
    ItemSlot& fish = *player.QuickSlotList[2];
    fish.Fill(kFish, 5);
    EXPECT_TRUE(player.CanEatFood(fish));
    player.DoEatFood(fish);
    struct Step {
        double advance;
        bool canEat;
    };
    // The steps add up: at 49 of 100 seconds the fish is refused, at 50 it is allowed.
    for (Step step : {Step{49.0, false}, Step{1.0, true}}) {
        clock->Advance(step.advance);
        app->Frame();
        EXPECT_EQ(player.CanEatFood(fish), step.canEat) << tw::Time::GameTime();
    }
    // Eating it again restarts its timer without a second record.
    player.DoEatFood(fish);
    ASSERT_EQ(player.EatFoodList.size(), 1u);
    EXPECT_FLOAT_EQ(player.EatFoodList[0].StartTime, tw::Time::GameTime());
    EXPECT_FALSE(player.CanEatFood(fish));
}

TEST_F(MPlayerPropertiesTest, AFourthKindOfFoodPushesOutTheOldest) {
    MPlayer& player = Player();
    for (int32_t id : {kFish, kBerry, kMeat, kSoup}) {
        // One portion is eaten completely, so the same slot can be refilled for the next kind.
        // Three records are kept in the order eaten, and the fish leaves although its time has not
        // run out.
        player.PocketSlotList[0]->Fill(id, 1);
        player.DoEatFood(*player.PocketSlotList[0]);
    }
    ASSERT_EQ(player.EatFoodList.size(), 3u);
    EXPECT_EQ(player.EatFoodList[0].Item->Id, kBerry);
    EXPECT_EQ(player.EatFoodList[2].Item->Id, kSoup);
    EXPECT_EQ(player.GetEatFood(kFish), nullptr);
}

// A keep time of zero can't serve as a divisor for the elapsed share, so the food counts as
// expired from the start: floor(0.3 x 40) = 12 on top of 100, and it may be eaten again at once.
TEST_F(MPlayerPropertiesTest, AFoodWithoutKeepTimeCountsAsRunOut) {
    MPlayer& player = Player();
    ItemSlot& stale = *player.QuickSlotList[2];
    stale.Fill(kStale, 3);
    player.DoEatFood(stale);
    EXPECT_EQ(player.Properties->HP, 112);  // the lasting share only
    EXPECT_EQ(player.Health, 120);          // eating itself still happens
    EXPECT_TRUE(player.CanEatFood(stale));
    EXPECT_EQ(capture.Count(tw::LogLevel::Error), 0);
}

TEST_F(MPlayerPropertiesTest, FoodIsCheckedAtMostOncePerGameSecond) {
    MPlayer& player = Player();
    Frame(1.0);  // the first check, with nothing eaten
    player.QuickSlotList[2]->Fill(kFish, 1);
    player.DoEatFood(*player.QuickSlotList[2]);
    Watch(world.Events().OnPlayerPropertiesChanged, "changed");
    log.clear();
    Frame(0.5);
    EXPECT_TRUE(log.empty());
    Frame(0.5);  // a game second since the last check: refreshed although nothing ran out
    EXPECT_EQ(log, (CallLog{"changed"}));
    ASSERT_EQ(player.EatFoodList.size(), 1u);
    // The clock standing still checks nothing.
    tw::Time::SetTimeScale(0.0f);
    Frame(0.0);
    log.clear();
    for (int i = 0; i < 3; ++i)
        Frame(1.0);
    EXPECT_TRUE(log.empty());
}

TEST_F(MPlayerPropertiesTest, QualityStepsSetTheRenderScaleTheNoiseKeywordAndTheLevel) {
    MPlayer& player = Player();
    struct Case {
        EQualityType quality;
        float scale;
        bool noise;
        int level;
    };
    // The cases share one player and build on each other: the last one keeps the render values
    // that High set just before, while the unknown quality itself is still stored.
    const Case cases[] = {
        {EQualityType::Medium, 0.5f, true, 1},  // the first start's choice
        {EQualityType::Low, 0.4f, false, 0},
        {EQualityType::Medium, 0.5f, true, 1},
        {EQualityType::High, 1.0f, true, 2},
        {static_cast<EQualityType>(7), 1.0f, true, 2},  // not a step: nothing changes
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.quality));
        if (!first) {
            // A frame clears the dirty flag first, so the flag tested below comes from SetQuality.
            Frame(1.0);
            player.SetQuality(c.quality);
            EXPECT_TRUE(player.IsDirty());
        }
        first = false;
        EXPECT_EQ(player.Quality, c.quality);
        EXPECT_FLOAT_EQ(tw::RenderSettings::RenderScale().x, c.scale);
        EXPECT_FLOAT_EQ(tw::RenderSettings::RenderScale().y, c.scale);
        EXPECT_EQ(tw::RenderSettings::IsKeywordEnabled("_AllowNoise"), c.noise);
        EXPECT_EQ(tw::RenderSettings::QualityLevel(), c.level);
    }
}

TEST_F(MPlayerPropertiesTest, TheFirstStartChoiceFollowsTheDevice) {
    struct Case {
        bool ios;
        const char* model;
        EQualityType expected;
    };
    // Outside iOS the result is Medium whatever the model. On iOS the number before the comma
    // decides, compared as a number: iPhone12 ranks above iPhone9, which a text comparison would
    // reverse. The limits differ by family, as 7 is Low for a phone and High for a tablet. Another
    // model name returns the quality passed in, here Low.
    const Case cases[] = {
        {false, "iPhone5,1", EQualityType::Medium},
        {true, "iPhone5,1", EQualityType::Low},
        {true, "iPhone7,2", EQualityType::Low},
        {true, "iPhone8,4", EQualityType::Medium},
        {true, "iPhone9,1", EQualityType::Medium},
        {true, "iPhone12,3", EQualityType::High},
        {true, "iPad3,4", EQualityType::Medium},
        {true, "iPad4,1", EQualityType::Medium},
        {true, "iPad7,5", EQualityType::High},
        {true, "AppleTV5,3", EQualityType::Low},  // neither: unchanged
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MPlayer::AutoQualityFor(c.ios, c.model, EQualityType::Low), c.expected)
            << c.model << (c.ios ? " on iOS" : "");
    }
}

}  // namespace
}  // namespace Game::Tidewend
