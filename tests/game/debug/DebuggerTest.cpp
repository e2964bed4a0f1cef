/*
 * Checks the list of debug commands and the operations that DebuggerSetting offers. AddDebug
 * stores a named callback in DebugList, and DoAction turns the text it is given into what that
 * callback takes, or logs an error and runs nothing. The operations are tested in a small world of
 * item, equipment, affix and recipe rows, with a fake player that records what it receives. The
 * last tests read the authored asset and run the operations with no player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/debug/DebugRegistration.h"
#include "game/debug/Debugger.h"
#include "game/debug/DebuggerSetting.h"
#include "tests/game/inventory/ItemTestSupport.h"

namespace Game::Tidewend {
namespace {

using Testing::CallLog;
using Testing::FakePlayer;
using Testing::ItemTestWorld;

TEST(DebuggerTest, CommandsRunWithTheirArgumentKind) {
    RegisterDebugTypes();
    tw::LogCapture capture;
    std::vector<std::string> calls;
    Debugger debugger;
    // The callback's parameter decides the kind of command: none, a whole number or text.
    // AllowArg1 tells the last two from the first.
    debugger.AddDebug("刷新", [&] { calls.push_back("refresh"); });
    debugger.AddDebug("增加经验", [&](int32_t n) { calls.push_back("exp " + std::to_string(n)); });
    debugger.AddDebug("说", [&](const std::string& s) { calls.push_back("say " + s); });
    // Has the name of the first command but becomes a fourth entry of its own; a repeated name
    // replaces nothing.
    debugger.AddDebug("刷新", [&] { calls.push_back("refresh again"); });

    ASSERT_EQ(debugger.DebugList.size(), 4u);
    EXPECT_FALSE(debugger.DebugList[0].AllowArg1);
    EXPECT_TRUE(debugger.DebugList[1].AllowArg1);
    EXPECT_TRUE(debugger.DebugList[2].AllowArg1);
    EXPECT_EQ(debugger.DebugList[3].Name, "刷新");

    struct Case {
        size_t command;
        const char* arg;
        const char* call;  // null: nothing runs
    };
    // A command without a parameter ignores the text. A number must fill the whole argument, so 50
    // and -7 run while abc, 5x and an empty text do not. Text is passed on as it is, spaces
    // included.
    for (Case c : {Case{0, "ignored", "refresh"}, Case{1, "50", "exp 50"}, Case{1, "-7", "exp -7"},
                   Case{1, "abc", nullptr}, Case{1, "5x", nullptr}, Case{1, "", nullptr},
                   Case{2, " 你好 ", "say  你好 "}, Case{3, "", "refresh again"}}) {
        calls.clear();
        capture.Clear();
        debugger.DebugList[c.command].DoAction(c.arg);
        EXPECT_EQ(calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{})
            << c.command << " " << c.arg;
        // A refused argument logs exactly one error, and a command that runs logs none.
        EXPECT_EQ(capture.Count(tw::LogLevel::Error), c.call ? 0 : 1);
    }
    capture.Clear();
    debugger.DebugList[1].DoAction("十");
    EXPECT_TRUE(
        capture.Contains(tw::LogLevel::Error, "调试命令【增加经验】需要整数参数，收到的是“十”"));

    DebugItem empty;
    empty.DoAction("x");  // no callback: nothing
}

TEST(DebuggerTest, TheRegistryIsASingletonMadeOnFirstAccess) {
    RegisterDebugTypes();
    // An instance left by an earlier test could already hold commands, and the count of 1 below
    // would fail.
    Debugger::DestroyInstance();
    Debugger* first = Debugger::Instance();
    ASSERT_NE(first, nullptr);
    first->AddDebug("x", [] {});
    EXPECT_EQ(Debugger::Instance(), first);
    EXPECT_EQ(Debugger::Instance()->DebugList.size(), 1u);
    Debugger::DestroyInstance();
}

class DebuggerSettingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.AddItemRow(10001, EItemType::Material, 99);
        world.AddItemRow(50001, EItemType::Equip, 1);
        world.AddItemRow(40001, EItemType::Building, 10).CraftType = 1;
        world.AddItemRow(30001, EItemType::Tool, 1).CraftType = 2;
        world.AddEquipRow(50001, EPropType::Dynamic, 0, 10, 0, 0);
        world.AddFXRow(1, "锋利", "攻击+{0}", "Game.Tidewend.FXCharAtk", 3, 4);
        // Craft type 2 alone gets a row, and it is the tool's type. The building 40001 has type 1,
        // so once both recipes are unlocked this list shows 30001 only.
        DataCraftType tools;
        tools.CraftType = 2;
        world.Data().CraftTypeTable.push_back(tools);
        for (int32_t id : {30001, 40001}) {
            DataItemCraft craft;
            craft.Id = id;
            world.Data().CraftTable.push_back(craft);
        }
        // Comes after the last row, so what it sets up covers the full tables.
        world.Start();
        player.Slots = Testing::MakeSlots({{0, 0}, {0, 0}, {0, 0}});
    }

    tw::LogCapture capture;
    ItemTestWorld world;
    // Declared before the player, which holds its address: members are destroyed in reverse order,
    // so the log outlives the player.
    CallLog log;
    FakePlayer player{&log};
    DebuggerSetting setting;
};

TEST_F(DebuggerSettingTest, GenItemGrantsItemsAndGivesEquipmentItsLevelAndAffixes) {
    setting.GenItemIds = {10001, 50001};
    setting.GenItemCount = 1;
    setting.GenItemEquipLv = 7;
    setting.GenItemEquipLvRate = 0.5f;
    setting.GenItemEquipFXIds = {1, 999};
    setting.DoGenItem();
    EXPECT_EQ(player.Added, (std::vector<std::string>{"10001x1", "50001x1"}));
    const ItemSlot& equip = *player.Slots[1];
    EXPECT_EQ(equip.ItemId, 50001);
    ASSERT_TRUE(equip.DyData);
    EXPECT_EQ(equip.DyData->Lv, 7);
    EXPECT_FLOAT_EQ(equip.DyData->LvRate, 0.5f);
    ASSERT_EQ(equip.DyData->FxList.size(), 1u) << "an affix id without a row is left out";
    EXPECT_EQ(equip.DyData->FxList[0]->Id, 1);
    EXPECT_EQ(equip.DyData->FxList[0]->V1, 3);
    // The level and affixes set above go to equipment; a plain material gets no dynamic data.
    EXPECT_EQ(player.Slots[0]->DyData, nullptr);
}

TEST_F(DebuggerSettingTest, UnlockAllAddsEveryRecipeOnceAndMarksThePlayerChanged) {
    // One recipe is known beforehand. It keeps its place and is not added again, and 30001 is
    // appended after it.
    player.UnlockCraftItems = {40001};
    setting.Debug_UnlockAll();
    EXPECT_EQ(player.UnlockCraftItems, (std::vector<int32_t>{40001, 30001}));
    EXPECT_TRUE(player.Module.TakeDirty());
    const std::vector<DataItem*>& hand = world.Data().CraftTypeTable[0].FilterdHandCraftItemList;
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_EQ(hand[0]->Id, 30001);

    // Running it again finds nothing new, so the list stays as it was.
    setting.Debug_UnlockAll();
    EXPECT_EQ(player.UnlockCraftItems, (std::vector<int32_t>{40001, 30001}));
}

TEST_F(DebuggerSettingTest, AddPlayerPerkAddsWithoutMarking) {
    player.Perk = 2;
    setting.PlayerPerk = 3;
    setting.DoAddPlayerPerk();
    EXPECT_EQ(player.Perk, 5);
    // Unlike unlocking recipes, adding perk points (2 + 3 = 5) leaves the player's module
    // unmarked.
    EXPECT_FALSE(player.Module.TakeDirty());
}

TEST(DebuggerSettingAssetTest, TheAuthoredAssetHasTheSwitchesOff) {
    RegisterDebugTypes();
    // The root is shared by the whole process, so it is put back at the end. The cache is cleared
    // on both sides, so that assets read under one root are not handed out under the other.
    const std::string oldRoot = tw::Resources::Root();
    tw::Resources::Clear();
    tw::Resources::SetRoot(std::string(TW_SOURCE_DIR) + "/assets/resources");
    DebuggerSetting* setting = DebuggerSetting::Instance();
    ASSERT_NE(setting, nullptr);
    EXPECT_FALSE(setting->DisplayBuildingGrid);
    EXPECT_FALSE(setting->AllowDebugger);
    EXPECT_FALSE(setting->AllowShowFPS);
    EXPECT_EQ(setting->GenItemCount, 1);
    EXPECT_EQ(setting->PlayerPerk, 1);
    tw::Resources::Clear();
    tw::Resources::SetRoot(oldRoot);
}

TEST(DebuggerSettingAssetTest, OperationsWithoutAPlayerDoNothing) {
    RegisterDebugTypes();
    tw::LogCapture capture;
    DebuggerSetting setting;
    setting.GenItemIds = {1};
    setting.DoGenItem();
    setting.Debug_UnlockAll();
    setting.DoAddPlayerPerk();
    // Three operations without a player give three warnings, and none of them crashes.
    EXPECT_EQ(capture.Count(tw::LogLevel::Warning), 3);
}

}  // namespace
}  // namespace Game::Tidewend
