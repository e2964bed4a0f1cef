/*
 * Plays through the game's panels by taps and drags and checks what each one changes. WriteFixture
 * prepares a first run, restarts the game and leaves the test with the loaded save. From there the
 * steps share a pattern: tap a widget, wait with RunUntil until a panel shows or hides, then read
 * the result from a dump section or from the live game objects. The steps of the long test lean on
 * one another, since they draw on one save and one pocket. The short test repeats the pack's slot
 * actions to see that the quick bar does not catch their input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/PackState.h"
#include "app/ProgressState.h"
#include "app/SettingsState.h"
#include "app/StorageState.h"
#include "engine/app/InputScript.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/StateDump.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLocator.h"
#include "game/building/Building.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"
#include "game/characters/CharacterPlayer.h"
#include "game/data/DataCraftType.h"
#include "game/data/DataItemBuilding.h"
#include "game/data/DataItemCraft.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/debug/DebugItem.h"
#include "game/debug/Debugger.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"
#include "game/ui/UIMain.h"
#include "game/ui/hud/HUDBuildingCreatingComponent.h"
#include "game/ui/hud/HUDStorageComponent.h"
#include "game/ui/panels/UICraftListItem.h"
#include "game/ui/panels/UICraftListTypeItem.h"
#include "game/ui/panels/UIPlayerLevelUp.h"
#include "game/ui/panels/UIPlayerPerk.h"
#include "game/ui/panels/UIPlayerPerkItem.h"
#include "game/ui/panels/UIShopItem.h"
#include "game/ui/panels/UITaskItem.h"
#include "game/world/MWorld.h"
#include "tests/app/GameRunTest.h"

namespace Game::Tidewend {
namespace {

// Item ids, used alike for filling slots, finding recipe entries and reading the dump. Those of
// the storage box and the workbench also look up the building rows in WriteFixture.
constexpr int32_t kWood = 10001;
constexpr int32_t kLeaf = 10004;
constexpr int32_t kRope = 10005;
constexpr int32_t kGrilledFish = 20003;
constexpr int32_t kLeafArmour = 50002;
constexpr int32_t kStorageBox = 41033;
constexpr int32_t kWall = 40002;
constexpr int32_t kWorkbench = 41031;
// Made at the workbench from two hides.
constexpr int32_t kHide = 10021;
constexpr int32_t kLeather = 10022;
// Picks up five wood with the hook.
constexpr int32_t kFloatingTask = 101;

// A later start from a save the test writes first (level 30, materials, equipment, food,
// a claimable task, perk points), then every panel used through taps of the script
// player; the dump's sections tell what each did.
class PanelFixtureRunTest : public GameRunTest {
  protected:
    void SetUp() override {
        GameRunTest::SetUp();
        resources.Write("MPlayer.json",
                        R"({"$type":"Game.Tidewend.MPlayer","SelectBuildingItem":40001,)"
                        R"("FirstRunGame":true,"Quality":0,"GuideStep":4,"PlayerLevelStore":30})");
        options.headless = true;
    }
    // The first run: the save of a player well on in the game, written at its quit.
    void WriteFixture() {
        // Uses ASSERT inside a helper, which on failure leaves this function but not the test that
        // called it; a caller that must not go on has to ask HasFatalFailure.
        Start();
        Enter();
        ASSERT_EQ(app->Run(10), 10);
        MPlayer* player = MPlayer::Instance();
        GameData* tables = GameSetting::Tables();
        ASSERT_TRUE(player != nullptr && tables != nullptr);
        ASSERT_GE(player->PocketSlotList.size(), 5u);
        // The amounts are what later checks count on: 10 wood make the split dialog read "5/10", 4
        // leaves less 2 for a rope leave 2, and the 2 hides are used up by one leather.
        player->PocketSlotList[0]->Fill(kWood, 10);
        player->PocketSlotList[1]->Fill(kLeaf, 4);
        player->PocketSlotList[2]->Fill(kGrilledFish, 3);
        player->PocketSlotList[3]->Fill(kLeafArmour, 1);
        player->PocketSlotList[4]->Fill(kHide, 2);
        // Beside what a first start unlocks, so that the recipe list stays in view.
        player->DoAddUnlockCraftItem(kRope, false);
        player->DoAddUnlockCraftItem(kLeather, false);
        player->DoAddUnlockCraftItem(kWall, false);
        // Three points, so that the one perk unlocked later leaves 2.
        player->SetPlayerPerk(3);
        // Low here, so that the later choice of Medium is a visible change.
        player->SetQuality(EQualityType::Low);
        // Reports five wood received in one go, the amount the floating task asks for, so the task
        // can be claimed without any hooking.
        GameEvent::Instance()->BroadcastStatFloatingRecv(kWood, 5);
        // A storage box and a workbench on the deck, ahead of the player.
        MBuilding* ship = MBuilding::Instance();
        ASSERT_NE(ship, nullptr);
        // Both stand 3 units along z but 3 apart in x, so that turning the player to one does not
        // aim at the other.
        for (const auto& [item, at] : {std::pair{kStorageBox, tw::Vector3{0.0f, 0.6f, 3.0f}},
                                       std::pair{kWorkbench, tw::Vector3{3.0f, 0.6f, 3.0f}}}) {
            DataItemBuilding* row = tables->GetDataItemBuildingFromItemId(item);
            ASSERT_NE(row, nullptr) << item;
            ship->DoBuilding(*row, at, EBuildingRotation::Forward);
        }
        // Comes after the direct edits above, so that the player counts as changed when the run
        // quits and saves.
        player->SetDirty();
        // The task list catches up with the statistics after its delay.
        ASSERT_TRUE(RunUntil([] { return TaskState(kFloatingTask) == "completed"; }, 500));
        // Restarting ends the first run and loads its save. The wait above has to come first, or
        // the task could be saved before it is completed.
        Restart();
        ASSERT_EQ(app->Run(10), 10);
    }

    // A tap on the widget's path in the next frame; due at once, as the pausing popups
    // stop the game time script stamps count in.
    void Tap(const std::string& rPath) { Play("0 tap @" + rPath + "\n"); }
    // A tap on the middle of a widget that shares its name with its siblings.
    void TapAt(const tw::Component& rWidget) {
        auto* rect = tw::ui::RectTransform::Of(rWidget.GetGameObject());
        ASSERT_NE(rect, nullptr);
        tw::Vector2 screen;
        ASSERT_TRUE(tw::ui::WidgetLocator::Centre(*rect, screen));
        // Script points are in reference units of a 1280 x 720 screen.
        const float scale = 720.0f / static_cast<float>(tw::Screen::Height());
        // One factor taken from the height serves both axes. On a screen 1440 high it is 720 /
        // 1440 = 0.5, so a centre at 1000, 600 is written to the script as 500, 300.
        Play(tw::Format("0 tap {0} {1}\n", screen.x * scale, screen.y * scale));
    }
    // Gives a panel that has just opened or changed six frames before the next tap looks up its
    // widgets. False means that the game stopped before they were through.
    bool Settle() { return app->Run(6) == 6; }
    // Reads the text on that very widget, not on its children. An absent widget gives an empty
    // string, so the function can be polled while a panel is still opening.
    static std::string TextAt(const std::string& rPath) {
        tw::ui::RectTransform* rect = tw::ui::WidgetLocator::Find(rPath);
        const tw::ui::Text* text =
            rect != nullptr ? rect->GetGameObject()->GetComponent<tw::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "";
    }
    // Collects a fresh dump at each call and returns the section by value, because the dump it was
    // found in ends with the function. An absent section comes back as a default JsonValue.
    static tw::JsonValue Section(const char* rName) {
        const tw::JsonValue dump = tw::StateDump::Collect();
        const tw::JsonValue* section = dump.Find(rName);
        return section != nullptr ? *section : tw::JsonValue();
    }
    // An unknown task gives an empty string, which equals none of the states waited for, so a wait
    // simply goes on until its limit.
    static std::string TaskState(int32_t nId) {
        const tw::JsonValue progress = Section(ProgressState::kSection);
        if (const tw::JsonValue* tasks = progress.Find("tasks"))
            for (const tw::JsonValue& task : tasks->Items())
                if (task.Find("id")->GetInt() == nId)
                    return task.Find("state")->GetString();
        return "";
    }
    // (item, count) of the pocket slots in the dump.
    static std::vector<std::pair<int64_t, int64_t>> Pocket() {
        std::vector<std::pair<int64_t, int64_t>> out;
        const tw::JsonValue pack = Section(PackState::kSection);
        if (const tw::JsonValue* pocket = pack.Find("pocket"))
            for (const tw::JsonValue& slot : pocket->Items())
                out.emplace_back(slot.Find("item")->GetInt(), slot.Find("count")->GetInt());
        return out;
    }
    // Adds up stacks, so a split does not alter it. It counts the pocket alone: wood that lands on
    // the quick bar goes missing here.
    static int64_t PocketCount(int32_t nItemId) {
        int64_t total = 0;
        for (const auto& [item, count] : Pocket())
            total += item == nItemId ? count : 0;
        return total;
    }
    // Takes a null root and answers null, so a caller needs just one check for both a missing
    // plane and a missing component.
    template <class T>
    static T* Find(tw::GameObject* rRoot) {
        return rRoot != nullptr ? rRoot->GetComponentInChildren<T>(false) : nullptr;
    }

    // The hammer control's button that opens the building list, when shown.
    static tw::GameObject* OpenBuildingButton(const tw::GameObject& rHold) {
        // Searches by the button's name, as its place below the held item's controls is not known
        // here. Null also stands for controls that are not up yet, which lets a wait poll it.
        for (tw::ui::Button* button : rHold.GetComponentsInChildren<tw::ui::Button>(false))
            if (button->GetGameObject()->GetName() == "BtnOpenBuilding")
                return button->GetGameObject();
        return nullptr;
    }
};

TEST_F(PanelFixtureRunTest, AFixtureSaveUsesEveryPanelByTaps) {
    WriteFixture();
    UIMain* screen = UIMain::Instance.Get();
    ASSERT_NE(screen, nullptr);
    // These checks pin the starting point. If the save came back different, the later failures
    // would point at panels that work.
    ASSERT_EQ(Section(SettingsState::kSection).Find("quality")->GetInt(), 0);
    ASSERT_EQ(TaskState(kFloatingTask), "completed") << "the task is claimable after the restart";
    ASSERT_EQ(Pocket()[0], std::make_pair(int64_t{kWood}, int64_t{10}));
    // Only the storage box is listed among the pieces; the workbench built next to it is not.
    ASSERT_EQ(Section(StorageState::kSection).Find("pieces")->Items().size(), 1u);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Settle());

    // Settings: 中.
    Tap("UIMain/Hud/Menu/BtnSetting");
    ASSERT_TRUE(RunUntil([] { return Shown("UIMain/UISetting"); }, 30)) << "the settings popup";
    // Read while the popup holds the game; a later time that is greater shows that the clock runs
    // again.
    const double pausedAt = tw::Time::GameTimeAsDouble();
    Tap("UIMain/UISetting/Panel/BtnMedium");
    ASSERT_TRUE(RunUntil([] { return !Shown("UIMain/UISetting"); }, 30)) << "a choice closes it";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Section(SettingsState::kSection).Find("qualityName")->GetString(), "Medium");
    EXPECT_GT(tw::Time::GameTimeAsDouble(), pausedAt) << "and resumes the game";

    // The pack: split the stack of 10 whole.
    Tap("UIMain/Hud/Menu/BtnOpenPack");
    ASSERT_TRUE(RunUntil([] { return Shown("UIMain/PackPlane/UIPack"); }, 30)) << "the pack";
    // The slots of the list share this path. The steps below depend on the tap reaching the first
    // one, which holds the wood.
    Tap("UIMain/PackPlane/UIPack/Panel/PackList/Content/UIItemSlotSelectable");
    ASSERT_TRUE(RunUntil([] { return Shown("UIMain/PackPlane/UIPack/Panel/BtnSplit"); }, 30))
        << "a stack of 10 offers its split";
    Tap("UIMain/PackPlane/UIPack/Panel/BtnSplit");
    ASSERT_TRUE(RunUntil([] { return Shown("UIMain/ItemSplit"); }, 30)) << "the split dialog";
    // The dialog starts at half the stack, 5 of 10, so the handle really has to move for the whole
    // stack to be chosen.
    EXPECT_EQ(TextAt("UIMain/ItemSplit/Box/NumBox/Num"), "5/10");
    Play("0.05 drag @UIMain/ItemSplit/Box/Progress/Handle 900 320 0.2\n");
    ASSERT_TRUE(RunUntil([] { return TextAt("UIMain/ItemSplit/Box/NumBox/Num") == "10/10"; }, 60))
        << TextAt("UIMain/ItemSplit/Box/NumBox/Num");
    Tap("UIMain/ItemSplit/Box/Ok");
    ASSERT_TRUE(RunUntil([] { return !Shown("UIMain/ItemSplit"); }, 30));
    ASSERT_TRUE(Settle());
    // The whole stack goes to the first empty slot: the one it leaves.
    EXPECT_EQ(Pocket()[0], std::make_pair(int64_t{kWood}, int64_t{10}));
    EXPECT_EQ(PocketCount(kWood), 10);
    Tap("UIMain/PackPlane/UIPack/Panel/BtnClose");
    ASSERT_TRUE(RunUntil([] { return !Shown("UIMain/PackPlane"); }, 30));

    // The storage box: turned to, opened from its label, the wood dragged into it.
    MBuildingState* box = nullptr;
    // Empty entries are skipped. There is no break, so the last match would win, but the fixture
    // builds a single box. The pointer is borrowed from the list and is good only as long as the
    // list keeps that state.
    for (const auto& state : MBuilding::Instance()->BuildingStateList)
        if (state && state->BuildingItemId == kStorageBox)
            box = state.get();
    ASSERT_TRUE(box != nullptr && box->BuildingObject.Get() != nullptr);
    CharacterPlayer* me = MWorld::Instance()->CPlayer.Get();
    ASSERT_NE(me, nullptr);
    // Turning is part of the condition, so the player is turned anew at each check until the aim
    // has found the box. The label has to exist as well, because the tap below dereferences it.
    ASSERT_TRUE(RunUntil(
        [&] {
            me->LookAt(box->BuildingObject.Get()->GetTransform()->GetPosition());
            return MWorld::Instance()->RayBuilding.Get() == box->BuildingObject.Get() &&
                   tw::SceneManager::FindObjectOfType<HUDStorageComponent>() != nullptr;
        },
        60))
        << "the box aimed and its label shown";
    TapAt(*tw::SceneManager::FindObjectOfType<HUDStorageComponent>());
    ASSERT_TRUE(RunUntil([] { return Shown("UIMain/StoragePlane/UIStorage"); }, 30)) << "storage";
    ASSERT_TRUE(Settle());
    // The two literals join into one script line: press on the pack's slot, release on the
    // storage's slot after 0.3 s.
    Play(
        "0 drag @UIMain/StoragePlane/UIStorage/Panel/PackList/Content/UIItemSlotSelectable "
        "@UIMain/StoragePlane/UIStorage/Panel/StorageList/Content/UIItemSlotSelectable 0.3\n");
    // Shows just that the wood left the pocket; that it arrived in the box is checked after the
    // last restart.
    ASSERT_TRUE(RunUntil([] { return PocketCount(kWood) == 0; }, 60)) << "the wood left the pack";
    Tap("UIMain/StoragePlane/UIStorage/Panel/BtnClose");
    ASSERT_TRUE(RunUntil([] { return !Shown("UIMain/StoragePlane"); }, 30));

    // The workbench: leather queued, half done after 15 s of the wall clock.
    MBuildingState* bench = nullptr;
    for (const auto& state : MBuilding::Instance()->BuildingStateList)
        if (state && state->BuildingItemId == kWorkbench)
            bench = state.get();
    ASSERT_TRUE(bench != nullptr && bench->BuildingObject.Get() != nullptr);
    // Same wait as for the box, this time with the label that the workbench shows.
    ASSERT_TRUE(RunUntil(
        [&] {
            me->LookAt(bench->BuildingObject.Get()->GetTransform()->GetPosition());
            return MWorld::Instance()->RayBuilding.Get() == bench->BuildingObject.Get() &&
                   tw::SceneManager::FindObjectOfType<HUDBuildingCreatingComponent>() != nullptr;
        },
        60))
        << "the workbench aimed and its label shown";
    TapAt(*tw::SceneManager::FindObjectOfType<HUDBuildingCreatingComponent>());
    ASSERT_TRUE(RunUntil([] { return Shown("UIMain/BuildingCreatePlane/UIBuildingCreate"); }, 30));
    ASSERT_TRUE(Settle());
    Tap("UIMain/BuildingCreatePlane/UIBuildingCreate/Panel/UICreate");
    const char* percent =
        "UIMain/BuildingCreatePlane/UIBuildingCreate/Panel/CreatingItemRoot/"
        "CreatingItemList/Content/UIItemSlotCreating/UIProgress/Text";
    ASSERT_TRUE(RunUntil([percent] { return Shown(percent); }, 30)) << "a queue row";
    // Taken when the queue row is seen, so the work began slightly earlier than this stamp.
    const int64_t queued = tw::Time::LocalNow().Ticks();
    EXPECT_EQ(MPlayer::Instance()->GetItemCount(kHide, false), 0) << "paid";
    // Ticks are 100 ns long, so 150,000,000 of them make 15 s. Half done at that point means the
    // leather takes 30 s in all.
    ASSERT_TRUE(
        RunUntil([queued] { return tw::Time::LocalNow().Ticks() - queued >= 150'000'000; }, 2000));
    ASSERT_TRUE(Settle());
    // A little more than half has passed by now, from the wait for the row and the settling
    // frames. The text must still read 50%, so long frames would be able to push it past that.
    EXPECT_EQ(TextAt(percent), "50%");
    Tap("UIMain/BuildingCreatePlane/UIBuildingCreate/Panel/BtnClose");
    ASSERT_TRUE(RunUntil([] { return !Shown("UIMain/BuildingCreatePlane"); }, 30));

    // The building list, from the hammer in hand: a wall chosen.
    Tap("UIMain/QuickBar/Slot0");
    ASSERT_TRUE(RunUntil(
        [] {
            // The held item's controls may not exist yet in the first frames, so both the widget
            // and its button are tested for null.
            const tw::GameObject* hold =
                tw::ui::WidgetLocator::Find("UIMain/HoldItemUI")
                    ? tw::ui::WidgetLocator::Find("UIMain/HoldItemUI")->GetGameObject()
                    : nullptr;
            return hold != nullptr && OpenBuildingButton(*hold) != nullptr;
        },
        30))
        << "the hammer's controls";
    // The path is asked from the button itself instead of being written out. Both lookups may be
    // dereferenced because the wait above ended with the button found.
    Tap(tw::ui::WidgetLocator::PathOf(
        OpenBuildingButton(*tw::ui::WidgetLocator::Find("UIMain/HoldItemUI")->GetGameObject())));
    ASSERT_TRUE(RunUntil([] { return Shown("UIMain/BuildingListPlane/UIBuildingList"); }, 30));
    ASSERT_TRUE(Settle());
    // Entries of the list share one name, so the wall is picked by the id of its data and tapped
    // at its middle rather than by path.
    const UICraftListItem* wall = nullptr;
    for (UICraftListItem* entry :
         screen->BuildingListPlane.Get()->GetComponentsInChildren<UICraftListItem>(false))
        if (entry->Data != nullptr && entry->Data->Id == kWall)
            wall = entry;
    ASSERT_NE(wall, nullptr) << "the wall listed";
    TapAt(*wall);
    ASSERT_TRUE(Settle());
    Tap("UIMain/BuildingListPlane/UIBuildingList/Panel/Craft/BtnCraft");
    ASSERT_TRUE(RunUntil([] { return !Shown("UIMain/BuildingListPlane"); }, 30)) << "chosen";
    // The choice has to reach the building editor, not merely close the list.
    EXPECT_EQ(MBuilding::Instance()->BuildingEditor->CurrentBuildingItemId(), kWall);

    // Crafting: rope from two leaves.
    Tap("UIMain/Hud/Menu/BtnOpenCraftList");
    ASSERT_TRUE(
        RunUntil([] { return Shown("UIMain/QuickCreateCraftPlane/UIQuickCreateCraft"); }, 30));
    ASSERT_TRUE(Settle());
    const UICraftListItem* ropeEntry = nullptr;
    for (UICraftListItem* entry :
         screen->QuickCreateCraftPlane.Get()->GetComponentsInChildren<UICraftListItem>(false))
        if (entry->Data != nullptr && entry->Data->Id == kRope)
            ropeEntry = entry;
    ASSERT_NE(ropeEntry, nullptr) << "rope among the recipes";
    TapAt(*ropeEntry);
    ASSERT_TRUE(Settle());
    Tap("UIMain/QuickCreateCraftPlane/UIQuickCreateCraft/Panel/Craft/BtnCraft");
    // The pocket had no rope before, so exactly 1 proves a single craft. The message adds the
    // recipe shown and the screen size, since a tap that missed its entry would craft something
    // else or nothing.
    ASSERT_TRUE(RunUntil([] { return MPlayer::Instance()->GetItemCount(kRope, false) == 1; }, 30))
        << "a rope crafted; the detail shows "
        << TextAt("UIMain/QuickCreateCraftPlane/UIQuickCreateCraft/Panel/Craft/Name") << ", screen "
        << tw::Screen::Width() << "x" << tw::Screen::Height();
    EXPECT_EQ(MPlayer::Instance()->GetItemCount(kLeaf, false), 2);
    // A craft into a new slot goes back to the main screen.
    ASSERT_TRUE(RunUntil([] { return !Shown("UIMain/QuickCreateCraftPlane"); }, 30));

    // Perks: the first one open to unlock.
    Tap("UIMain/Hud/Menu/BtnOpenPlayerPerk");
    ASSERT_TRUE(RunUntil([] { return Shown("UIMain/PlayerPerkPlane/UIPlayerPerk"); }, 30));
    ASSERT_TRUE(Settle());
    // The test for null keeps the first badge that can be unlocked next; without it the last one
    // would win.
    const UIPlayerPerkItem* open = nullptr;
    for (UIPlayerPerkItem* badge :
         screen->PlayerPerkPlane.Get()->GetComponentsInChildren<UIPlayerPerkItem>(false))
        if (open == nullptr && badge->Data != nullptr &&
            badge->State() == UIPlayerPerkItem::EState::CanNextUnlock)
            open = badge;
    ASSERT_NE(open, nullptr) << "a perk open to unlock";
    // Copied out at once, because the id is needed again after the restart, when this badge is
    // gone.
    const int32_t perkId = open->Data->Id;
    TapAt(*open);
    ASSERT_TRUE(Settle());
    UIPlayerPerk* perks = Find<UIPlayerPerk>(screen->PlayerPerkPlane.Get());
    ASSERT_TRUE(perks != nullptr && perks->BtnUnlock.Get() != nullptr);
    Tap(tw::ui::WidgetLocator::PathOf(perks->BtnUnlock.Get()->GetGameObject()));
    ASSERT_TRUE(RunUntil(
        [perkId] {
            const tw::JsonValue progress = Section(ProgressState::kSection);
            for (const tw::JsonValue& id : progress.Find("unlocked")->Items())
                if (id.GetInt() == perkId)
                    return true;
            return false;
        },
        30))
        << "perk " << perkId << " unlocked";
    // One point of the fixture's 3 is spent.
    EXPECT_EQ(Section(ProgressState::kSection).Find("perkPoints")->GetInt(), 2);
    Tap(tw::ui::WidgetLocator::PathOf(perks->BtnClose.Get()->GetGameObject()));
    ASSERT_TRUE(RunUntil([] { return !Shown("UIMain/PlayerPerkPlane"); }, 30));

    // Tasks: the finished one claimed.
    Tap("UIMain/Hud/Menu/BtnOpenTask");
    ASSERT_TRUE(RunUntil([] { return Shown("UIMain/TaskPlane/UITask"); }, 30));
    ASSERT_TRUE(Settle());
    const UITaskItem* row = nullptr;
    for (UITaskItem* entry : screen->TaskPlane.Get()->GetComponentsInChildren<UITaskItem>(false))
        if (entry->Data != nullptr && entry->Data->Id == kFloatingTask)
            row = entry;
    ASSERT_TRUE(row != nullptr && row->BtnRecvReward.Get() != nullptr);
    ASSERT_TRUE(row->BtnRecvReward.Get()->GetGameObject()->ActiveInHierarchy()) << "领取 shown";
    TapAt(*row->BtnRecvReward.Get());
    ASSERT_TRUE(RunUntil([] { return TaskState(kFloatingTask) == "claimed"; }, 30));
    Tap("UIMain/TaskPlane/UITask/Panel/BtnClose");
    ASSERT_TRUE(RunUntil([] { return !Shown("UIMain/TaskPlane"); }, 30));

    // Experience from the debug command "增加经验" raises the level: the popup, then its
    // normal choice adds its points and closes.
    const DebugItem* command = nullptr;
    // Bound by reference, so that the address kept is that of the entry in the list and not of a
    // loop copy.
    for (const DebugItem& item : Debugger::Instance()->DebugList)
        if (item.Name == "增加经验")
            command = &item;
    ASSERT_NE(command, nullptr);
    // Level and points are read before the command runs. The checks after it ask only for more
    // than before, as the gain depends on the game's tables.
    const int64_t level = Section(ProgressState::kSection).Find("level")->GetInt();
    const int64_t points = Section(ProgressState::kSection).Find("perkPoints")->GetInt();
    command->DoActionCallback("2000");
    ASSERT_TRUE(RunUntil([] { return Shown("UIMain/UIPlayerLevelUp"); }, 30)) << "the popup";
    EXPECT_GT(Section(ProgressState::kSection).Find("level")->GetInt(), level);
    EXPECT_GT(Section(ProgressState::kSection).Find("perkPoints")->GetInt(), points);
    // Another prefix test: the label must begin with these words, while the number after the plus
    // sign is left open.
    EXPECT_EQ(TextAt("UIMain/UIPlayerLevelUp/Panel/BtnNormalPerk/Label").rfind("技能点+", 0), 0u);
    // Again a stamp taken while the popup is up, to compare with once it has closed.
    const double paused = tw::Time::GameTimeAsDouble();
    Tap("UIMain/UIPlayerLevelUp/Panel/BtnNormalPerk");
    ASSERT_TRUE(RunUntil([] { return !Shown("UIMain/UIPlayerLevelUp"); }, 30));
    ASSERT_TRUE(Settle());
    EXPECT_GT(tw::Time::GameTimeAsDouble(), paused) << "the popup's close resumes the game";

    // The shop: a video through the stand-in panel pays its reward.
    Tap("UIMain/Hud/Menu/BtnOpenShop");
    ASSERT_TRUE(RunUntil([] { return Shown("UIMain/ShopPlane/UIShop"); }, 30));
    ASSERT_TRUE(Settle());
    const char* video = "UIMain/ShopPlane/UIShop/Panel/List/Content/UIShopItem/BtnAd";
    // Offers in the list share this path, so whichever one the locator finds is used; its reward
    // is read from the data rather than assumed.
    tw::ui::RectTransform* button = tw::ui::WidgetLocator::Find(video);
    ASSERT_NE(button, nullptr);
    // The button sits directly below its offer, so the parent carries the UIShopItem that knows
    // the reward.
    const UIShopItem* offer =
        button->GetTransform()->GetParent()->GetGameObject()->GetComponent<UIShopItem>();
    ASSERT_TRUE(offer != nullptr && offer->Data != nullptr);
    // A copy of the row, so that the expected item and number are fixed before the video is
    // played.
    const DataShop reward = *offer->Data;
    MPlayer* player = MPlayer::Instance();
    // Counted with the same flag before and after the video; with different flags the two numbers
    // could not be compared.
    const int32_t before = player->GetItemCount(reward.ItemId, true);
    Tap(video);
    ASSERT_TRUE(RunUntil([] { return Shown("UIMain/FakeADPlane"); }, 30)) << "the stand-in panel";
    Tap("UIMain/FakeADPlane/Box/Ok");
    // The limit is far higher than for a panel to open, because the reward is paid when the video
    // has ended.
    ASSERT_TRUE(RunUntil([&] { return player->GetItemCount(reward.ItemId, true) > before; }, 1000))
        << "paid at the end of the video";
    EXPECT_EQ(player->GetItemCount(reward.ItemId, true), before + reward.ItemNum);

    // After a restart the box still holds the wood, and the choices stay made.
    Restart();
    // Pointers taken before this restart, such as player, screen or box, belong to the run that
    // ended. From here on only new dumps and the copied perkId are used.
    ASSERT_EQ(app->Run(10), 10);
    const tw::JsonValue storage = Section(StorageState::kSection);
    ASSERT_EQ(storage.Find("pieces")->Items().size(), 1u);
    // Sums over the slots of the box, so the check does not depend on which of them took the drop.
    // It must find the 10 wood that left the pocket.
    int64_t stored = 0;
    for (const tw::JsonValue& slot : storage.Find("pieces")->Items()[0].Find("slots")->Items())
        stored += slot.Find("item")->GetInt() == kWood ? slot.Find("count")->GetInt() : 0;
    EXPECT_EQ(stored, 10);
    EXPECT_EQ(Section(SettingsState::kSection).Find("qualityName")->GetString(), "Medium");
    EXPECT_EQ(TaskState(kFloatingTask), "claimed");
    const tw::JsonValue progress = Section(ProgressState::kSection);
    bool unlocked = false;
    for (const tw::JsonValue& id : progress.Find("unlocked")->Items())
        unlocked = unlocked || id.GetInt() == perkId;
    EXPECT_TRUE(unlocked) << perkId;
}

// The quick bar is drawn over the panels: the pack's slot actions must sit clear of it, or
// a tap or a drop meant for them lands on a quick slot instead.
TEST_F(PanelFixtureRunTest, PackSlotActionsTakeTheirTapsAndDrops) {
    WriteFixture();
    // A failed ASSERT in WriteFixture ends only that helper, so the test has to stop itself here
    // before it uses a save that is not there.
    if (HasFatalFailure())
        return;
    const std::string panel = "UIMain/PackPlane/UIPack/Panel/";
    const std::string slot = panel + "PackList/Content/UIItemSlotSelectable";
    struct Case {
        const char* Name;
        std::string Script;
        bool Discards;  // or splits
    };
    // Both button cases select the slot first and wait 0.2 s, so that the button is up when its
    // tap is due. The drag needs no selection. The flag tells whether wood is thrown away or
    // merely divided.
    const Case cases[] = {
        {"dragged onto the drop area", "0 drag @" + slot + " @" + panel + "Discard 0.3\n", true},
        {"the discard button", "0 tap @" + slot + "\n0.2 tap @" + panel + "BtnDiscard\n", true},
        {"the split button", "0 tap @" + slot + "\n0.2 tap @" + panel + "BtnSplit\n", false},
    };
    MPlayer* player = MPlayer::Instance();
    ASSERT_NE(player, nullptr);
    Tap("UIMain/Hud/Menu/BtnOpenPack");
    ASSERT_TRUE(RunUntil([] { return Shown("UIMain/PackPlane/UIPack"); }, 30));
    ASSERT_TRUE(Settle());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Two counts with different reach: the player's own count tells whether wood was lost, the
        // pocket's count whether it stayed in the pocket.
        const int32_t wood = player->GetItemCount(kWood, false);
        const int64_t pocketWood = PocketCount(kWood);
        // The cases run on one save, each with what the one before has left. Under 2 pieces there
        // would be nothing to split, so a reordered or longer list of cases must keep enough wood.
        ASSERT_GE(wood, 2);
        Play(c.Script);
        ASSERT_TRUE(RunUntil([] { return Shown("UIMain/ItemSplit"); }, 60)) << "its dialog";
        // Checked while the dialog is still open, before Ok changes anything. A tap or drop caught
        // by the quick bar would already have taken wood out of the pocket.
        EXPECT_EQ(PocketCount(kWood), pocketWood) << "nothing moved to the quick bar";
        Tap("UIMain/ItemSplit/Box/Ok");
        ASSERT_TRUE(RunUntil([] { return !Shown("UIMain/ItemSplit"); }, 30));
        ASSERT_TRUE(Settle());
        // A discard must lower the total, by whatever amount the dialog proposes; a split only
        // spreads the same wood over more slots, so the total stays equal.
        if (c.Discards)
            EXPECT_LT(player->GetItemCount(kWood, false), wood);
        else
            EXPECT_EQ(player->GetItemCount(kWood, false), wood);
    }
}

}  // namespace
}  // namespace Game::Tidewend
