/*
 * Checks which parts of the player module reach the preference store and what a new start rebuilds
 * from them. The tests change the module through its public calls, pump frames until its text is
 * written, then read that text or restart the module and compare. Restart forgets the module
 * instances but leaves the store, so progress that survives must have passed through the saved
 * text. Game time is manual, so a test that pumps too little of it finds no text or an outdated
 * one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialize/JsonValue.h"
#include "game/stats/FXCharAtk.h"
#include "game/stats/FXCharDef.h"
#include "game/tools/IBItem.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

class MPlayerSaveTest : public PlayerTest {
  protected:
    void AddRows() override {
        PlayerTest::AddRows();
        // The base SetUp calls AddRows before world.Start(), so the potion row is already changed
        // when the first module is made.
        for (DataItem& row : world.Data().ItemTable) {
            if (row.Id == kPotion)
                row.BehaviorV1 = 0;  // heals
        }
    }

    // The member names of the saved text, in order.
    static std::vector<std::string> SavedMembers(const std::string& rText) {
        tw::JsonValue json;
        std::string error;
        EXPECT_TRUE(tw::JsonValue::Parse(rText, json, &error)) << error;
        std::vector<std::string> names;
        for (const auto& [name, value] : json.Members())
            names.push_back(name);
        return names;
    }

    std::string SavedText() const { return tw::PlayerPrefs::GetString("MPlayer_Prefs", ""); }
};

TEST_F(MPlayerSaveTest, TheSaveHoldsExactlyTheSavedFieldsInTheirOrder) {
    Player();
    // A new module makes its first write once the clock reads one second, so a single frame of
    // that length is enough.
    Frame(1.0);
    const std::string text = SavedText();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(SavedMembers(text),
              (std::vector<std::string>{
                  "UnlockItems",    "UnlockCraftItems", "SelectBuildingItem", "DropItem",
                  "GuideStep",      "GuideFirstCraft",  "FirstRunGame",       "Quality",
                  "EquipSlotList",  "PocketSlotList",   "QuickSlotList",      "PlayerLevelStore",
                  "PlayerExpStore", "PlayerPerkStore",  "PlayerPerkList",     "PlayerPerkProp",
                  "SkillList",      "TaskStatData",     "TaskCompletedGroup", "TaskStateList"}));
    tw::JsonValue json;
    ASSERT_TRUE(tw::JsonValue::Parse(text, json, nullptr));
    // The drop generator is saved as an empty record; the level and task set-up make the
    // perk bonuses and the statistics at the first start.
    ASSERT_NE(json.Find("DropItem"), nullptr);
    EXPECT_TRUE(json.Find("DropItem")->IsObject());
    EXPECT_TRUE(json.Find("DropItem")->Members().empty());
    EXPECT_TRUE(json.Find("PlayerPerkProp")->IsObject());
    EXPECT_TRUE(json.Find("TaskStatData")->IsObject());
}

TEST_F(MPlayerSaveTest, ARestartRestoresWhatIsSavedAndStartsTheRestFresh) {
    {
        // The reference must stay inside this block, because Restart drops the instance it refers
        // to.
        MPlayer& player = Player();
        player.SelectBuildingItem = 40007;
        player.GuideStep = 3;
        player.GuideFirstCraft = true;
        player.SetQuality(EQualityType::Low);
        player.DoAddUnlockCraftItem(kPiece, false);
        player.PlayerLevelStore = 4;
        player.PlayerExpStore = 12;
        player.PlayerPerkStore = 2;
        // This fixture adds no row for perk 7, so the entry tests storage alone: it comes back
        // with its count while the attack bonus stays 0.
        player.PlayerPerkList.push_back(std::make_shared<PlayerPerkState>(PlayerPerkState{7, 1}));
        player.SkillList = {100002};
        player.TaskCompletedGroup = {0};

        Item ring(kRing, 1);
        // Level 20 times rate 1.5 gives the finished level 30 that the property sums at the end
        // start from.
        ring.UpdateLv(20, 1.5f);
        auto sharp = std::make_shared<FXCharAtk>();
        sharp->Id = 1;
        sharp->V1 = 7;
        ring.AddFXBehavior(sharp);
        auto hard = std::make_shared<FXCharDef>();
        hard->Id = 2;
        hard->V1 = 3;
        ring.AddFXBehavior(hard);
        player.AddItem(ring, false);
        // AddItem put the ring in pocket slot 0. Equipment slot 2 accepts it because SetUp lists
        // the pairs as Toukui, Hujia, Jiezhi. The drop empties the pocket slot again, and the wood
        // ends up there.
        player.EquipSlotList[2]->OnDrop(*player.PocketSlotList[0]);
        Item potions(kPotion, 4);
        player.AddItem(potions, false);
        // The potions went to quick slot 2, the only one the two starter tools leave free. Moving
        // them to the pocket makes room for the fish, which must be in that slot when it is eaten
        // below.
        player.PocketSlotList[1]->OnDrop(*player.QuickSlotList[2]);
        Item wood(kWood, 7);
        player.AddItem(wood, false);
        Item fish(kFish, 2);
        player.AddItem(fish, false);

        // Holding a tool, eating and losing health set up state that the restart must not bring
        // back. Eating also lowers the fish from 2 to 1, and that count is saved.
        player.DoSelectQuickItem(0);
        player.DoEatFood(*player.QuickSlotList[2]);
        player.Health -= 30;
        Frame(1.0);
    }
    // The affixes sit in a list of a shared base type, so the text has to carry the class name for
    // each to return as its own class.
    ASSERT_NE(SavedText().find("Game.Tidewend.FXCharDef"), std::string::npos);

    Restart();
    MPlayer& player = Player();
    EXPECT_EQ(player.SelectBuildingItem, 40007);
    EXPECT_EQ(player.GuideStep, 3);
    EXPECT_TRUE(player.GuideFirstCraft);
    // The asset says true, but the first start cleared the flag, and the saved false wins over the
    // asset on the second start.
    EXPECT_FALSE(player.FirstRunGame);
    EXPECT_EQ(player.Quality, EQualityType::Low);
    EXPECT_FLOAT_EQ(tw::RenderSettings::RenderScale().x, 0.4f);  // applied again at start
    EXPECT_EQ(player.UnlockCraftItems, (std::vector<int32_t>{kPiece}));
    EXPECT_EQ(player.UnlockItems,
              (std::vector<int32_t>{kHammer, kHook, kRing, kPotion, kWood, kFish}));
    EXPECT_EQ(player.PlayerLevel(), 4);
    EXPECT_EQ(player.PlayerExp(), 12);
    EXPECT_EQ(player.PlayerPerk(), 2);
    ASSERT_EQ(player.PlayerPerkList.size(), 1u);
    EXPECT_EQ(player.PlayerPerkList[0]->PerkId, 7);
    EXPECT_EQ(player.PlayerPerkList[0]->UseNum, 1);
    EXPECT_EQ(player.SkillList, (std::vector<int32_t>{100002}));
    EXPECT_EQ(player.TaskCompletedGroup, (std::vector<int32_t>{0}));

    // The slots come back with their stacks, behaviours and affixes of their own classes,
    // bound to their new places.
    EXPECT_EQ(Content(player.QuickSlotList),
              (std::vector<std::string>{"30001x1", "30002x1", "20002x1"}));
    // The default PackSize of 4 gives four pocket slots; a dash stands for an empty one.
    EXPECT_EQ(Content(player.PocketSlotList),
              (std::vector<std::string>{"10001x7", "20001x4", "-", "-"}));
    ItemSlot& potion = *player.PocketSlotList[1];
    ASSERT_NE(potion.Behavior, nullptr);
    EXPECT_NE(potion.Behavior->Cast<IBItem>(), nullptr);
    // A behaviour points back at its slot, so a restored one must refer to the slot object of the
    // new module.
    EXPECT_EQ(potion.Behavior->Slot(), &potion);
    EXPECT_EQ(player.QuickSlotList[0]->Behavior->Slot(), player.QuickSlotList[0].get());
    ItemSlot& ringSlot = *player.EquipSlotList[2];
    ASSERT_EQ(ringSlot.ItemId, kRing);
    ASSERT_NE(ringSlot.DyData, nullptr);
    EXPECT_EQ(ringSlot.DyData->Lv, 20);
    EXPECT_FLOAT_EQ(ringSlot.DyData->LvRate, 1.5f);
    ASSERT_EQ(ringSlot.DyData->FxList.size(), 2u);
    // The affixes keep the order in which they were added, so attack is expected first and defence
    // second.
    auto* atk = dynamic_cast<FXCharAtk*>(ringSlot.DyData->FxList[0].get());
    auto* def = dynamic_cast<FXCharDef*>(ringSlot.DyData->FxList[1].get());
    ASSERT_NE(atk, nullptr);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(atk->V1, 7);
    EXPECT_EQ(def->V1, 3);
    EXPECT_EQ(ringSlot.NeedEquipPair, EEquipPair::Jiezhi);
    EXPECT_EQ(ringSlot.SlotType, EItemSlotType::Equip);

    // Not saved: full health, no food, nothing held; the properties rebuilt from the
    // equipment (finished level 30: 9 attack and 8 health, then the affixes).
    EXPECT_EQ(player.HoldSlot, nullptr);
    EXPECT_TRUE(player.EatFoodList.empty());
    // Each sum starts from the defaults in SetUp (100 health, 10 attack, 2 defence). The ring then
    // gives 108 health, 26 attack and 5 defence.
    EXPECT_EQ(player.Properties->HP, 100 + 8);
    EXPECT_EQ(player.Health, 108);
    EXPECT_EQ(player.Properties->Atk, 10 + 9 + 7);
    EXPECT_EQ(player.Properties->Def, 2 + 3);
    EXPECT_EQ(player.QuickBuildingItem, 0);
    EXPECT_NE(player.DropItem, nullptr);
    ASSERT_NE(player.PlayerPerkProp, nullptr);
    EXPECT_EQ(player.PlayerPerkProp->Atk, 0);
    EXPECT_NE(player.TaskStatData, nullptr);
}

TEST_F(MPlayerSaveTest, TheAuthoredAssetsStartAFirstRun) {
    // The root has to change before the first Player() call, since that is when the module assets
    // are loaded. The small assets written by SetUp are then not used.
    tw::Resources::SetRoot(std::string(TW_SOURCE_DIR) + "/assets/resources");
    MPlayer& player = Player();
    EXPECT_EQ(player.SelectBuildingItem, 40001);
    EXPECT_FALSE(player.FirstRunGame);  // the first start chose the quality
    EXPECT_EQ(player.Quality, EQualityType::Medium);
    // The third slot exists because the test settings ask for three quick slots; only two starter
    // tools fill them.
    EXPECT_EQ(Content(player.QuickSlotList), (std::vector<std::string>{"30001x1", "30002x1", "-"}));
    EXPECT_NE(MBuilding::Instance(), nullptr);
    EXPECT_NE(MWorld::Instance(), nullptr);
    EXPECT_EQ(capture.Count(tw::LogLevel::Error), 0);
}

TEST_F(MPlayerSaveTest, AWriteComesThroughTheModuleDebounce) {
    MPlayer& player = Player();
    Frame(0.5);
    EXPECT_TRUE(SavedText().empty());  // a new module writes once the clock reads 1 s
    Frame(0.5);
    EXPECT_FALSE(SavedText().empty());
    Item wood(kWood, 1);
    player.AddItem(wood, false);
    // The last write was at 1.0 s, so at 1.5 s the store still holds the text without wood. The
    // write at 2.0 s brings it in.
    Frame(0.5);
    EXPECT_EQ(SavedText().find("10001"), std::string::npos);
    Frame(0.5);
    EXPECT_NE(SavedText().find("10001"), std::string::npos);
}

}  // namespace
}  // namespace Game::Tidewend
