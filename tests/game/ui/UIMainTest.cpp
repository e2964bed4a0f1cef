/*
 * Drives a main game screen, built in code, through hub events, button handlers, touches and
 * stepped frames, then checks its mode, planes, texts and the state it shares with world and
 * player. Each test starts from a fixture that has prepared world, player and ad double, calls
 * Build to make and start the screen, and moves time on with Frame or RunUntil before reading
 * results. Settings such as the debugger flags and the tip list are set before Build, because that
 * call also runs the screen's first frame. Time scale, the building module and the use log are
 * reached through statics, so whoever changes them puts them back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ScriptedRandom.h"
#include "engine/core/Time.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/WidgetLocator.h"
#include "game/building/Building.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"
#include "game/building/MBuildingState.h"
#include "game/characters/CharacterPlayer.h"
#include "game/data/GameSetting.h"
#include "game/debug/DebuggerSetting.h"
#include "game/hub/GameEvent.h"
#include "game/inventory/ItemBehaviorHold.h"
#include "game/player/MPlayer.h"
#include "game/stats/Hurt.h"
#include "game/ui/GameGuide.h"
#include "game/ui/UIMain.h"
#include "game/ui/widgets/UIControlHoldItem.h"
#include "game/world/MWorld.h"
#include "tests/game/ui/UIMainTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using Mode = EUIMainShowMode;

// One step of a mode sequence: what is done, then the mode expected.
struct Step {
    const char* what;
    Mode after;
};

// The steps run in order, and each begins in the mode the one before left. One row can thus tell a
// toggle, which first returns to Main and then opens, from a button that opens directly.
struct ToggleCase {
    const char* name;
    Mode start;
    std::vector<Step> steps;
};

class UIMainModeTest : public UIMainTest {
  protected:
    // Finds the operation by its text name, so a case table can mix button handlers and hub
    // events. The lambdas capture this call's locals by reference, so they must run before it
    // returns and must not be kept.
    void Do(const std::string& rWhat) {
        GameEvent& e = *GameEvent::Instance();
        UIMain& s = *screen;
        const std::vector<std::pair<std::string, std::function<void()>>> ops = {
            {"pack", [&] { s.OnOpenPack(); }},
            {"perk", [&] { s.OnBtnPlayerPerk(); }},
            {"task", [&] { s.OnBtnTask(); }},
            {"shop", [&] { s.OnBtnShop(); }},
            {"debug craft", [&] { s.OnDebugOpenCraft(); }},
            {"main event", [&] { e.BroadcastSwitchMainUI(); }},
            {"pack event", [&] { e.BroadcastSwitchPackUI(true); }},
            {"craft event", [&] { e.BroadcastSwitchCraftUI(false); }},
            {"building event", [&] { e.BroadcastSwitchBuildingUI(); }},
            {"shop event", [&] { e.BroadcastSwitchShopUI(); }},
            {"perk event", [&] { e.BroadcastSwitchPlayerPerkUI(); }},
            {"blank click", [&] { e.BroadcastBlankScreenClick(); }},
            {"aimed storage", [&] { e.BroadcastSwitchStorageUI(); }},
            {"aimed craft queue", [&] { e.BroadcastSwitchBuildingCreatingUI(); }},
        };
        for (const auto& [name, fn] : ops) {
            if (name == rWhat)
                return fn();
        }
        // A misspelt name would pass unnoticed in a step that expects no change, so it fails the
        // test. ADD_FAILURE is not fatal, and the remaining steps still run.
        ADD_FAILURE() << "no operation " << rWhat;
    }
};

// A toggle opens its panel from Main but goes back to Main from another panel: pack pressed in
// Craft gives Main, and the next press gives Pack. The task button goes from Shop straight to Task
// and stays there on the second press.
TEST_F(UIMainModeTest, TogglesGoToMainFromAnyPanelAndTheTaskButtonIsNoToggle) {
    const ToggleCase cases[] = {
        {"pack from craft returns, a second press opens",
         Mode::Craft,
         {{"pack", Mode::Main}, {"pack", Mode::Pack}}},
        {"task while the shop is open, twice",
         Mode::Shop,
         {{"task", Mode::Task}, {"task", Mode::Task}}},
        {"shop from the pack goes to main",
         Mode::Pack,
         {{"shop", Mode::Main}, {"shop", Mode::Shop}}},
        {"perk button toggles", Mode::Main, {{"perk", Mode::PlayerPerk}, {"perk", Mode::Main}}},
        {"the perk event is not listened to", Mode::Main, {{"perk event", Mode::Main}}},
        {"switch events toggle, their argument unread",
         Mode::Main,
         {{"pack event", Mode::Pack},
          {"craft event", Mode::Main},
          {"craft event", Mode::Craft},
          {"building event", Mode::Main},
          {"building event", Mode::BuildingList},
          {"shop event", Mode::Main}}},
        {"debug craft toggles",
         Mode::Main,
         {{"debug craft", Mode::Craft}, {"debug craft", Mode::Main}}},
        {"main event and blank click return to main",
         Mode::Task,
         {{"main event", Mode::Main}, {"pack", Mode::Pack}, {"blank click", Mode::Main}}},
        {"an aimed building outside main only returns",
         Mode::Pack,
         {{"aimed storage", Mode::Main}, {"aimed craft queue", Mode::Main}}},
        {"an aimed building with nothing under the ray does nothing",
         Mode::Main,
         {{"aimed storage", Mode::Main}, {"aimed craft queue", Mode::Main}}},
    };
    Build();
    for (const ToggleCase& c : cases) {
        // One screen serves the whole table, so the start mode is set by hand; otherwise a row
        // would depend on where the last one ended.
        screen->SwitchMode(c.start);
        for (const Step& step : c.steps) {
            Do(step.what);
            EXPECT_EQ(screen->Mode(), step.after) << c.name << ": after " << step.what;
        }
    }
}

// The aimed building is the world's ray building, whatever label was pressed.
TEST_F(UIMainModeTest, AnAimedBuildingOpensItsOwnStateForEitherPanel) {
    Build();
    tw::GameObject* piece = tw::GameObject::Create("Piece");
    auto* building = piece->AddComponent<Building>();
    auto state = std::make_shared<MBuildingState>();
    state->BuildingObject = tw::Ref<Building>(building);
    MBuilding& module = *MBuilding::Instance();
    // The ship's building manager makes the editor; none runs here.
    module.BuildingEditor = std::make_shared<GameBuildingEditor>(nullptr);
    // The state refers to the building and sits in the module's list; with the same building under
    // the ray, the press must make exactly this entry the editor's current one.
    module.BuildingStateList.push_back(state);
    for (const char* what : {"aimed storage", "aimed craft queue"}) {
        // Cleared for each label, so the second round cannot pass on the value the first one left.
        module.BuildingEditor->CurrentBuilding = nullptr;
        MWorld::Instance()->RayBuilding = tw::Ref<Building>(building);
        Do(what);
        EXPECT_EQ(module.BuildingEditor->CurrentBuilding, state.get()) << what;
        EXPECT_EQ(screen->Mode(),
                  std::string(what) == "aimed storage" ? Mode::Storage : Mode::BuildingCreate)
            << what;
        // This press starts from an open panel and so returns to Main, which is also the mode the
        // next label needs before it can open anything.
        Do(what);
        EXPECT_EQ(screen->Mode(), Mode::Main) << "outside Main it only returns";
    }
    // The entry and the editor are taken out before the piece is destroyed, so the module holds no
    // state that refers to a dead building. The checks above are EXPECTs, which do not leave the
    // test early and skip this.
    module.BuildingStateList.pop_back();
    module.BuildingEditor = nullptr;
    tw::Object::DestroyImmediate(piece);
}

TEST_F(UIMainModeTest, EachModeShowsItsPlaneAndHandsControlOnlyInMain) {
    UIMain& s = Build();
    struct Visible {
        Mode mode;
        // A pointer to member keeps the table free of any one screen; the plane is read from the
        // screen under test as s.*v.plane.
        tw::Ref<tw::GameObject> UIMain::*plane;
    };
    // Main has no row here, so in that mode the inner check demands that each listed plane is
    // hidden.
    const Visible planes[] = {
        {Mode::Pack, &UIMain::PackPlane},
        {Mode::Craft, &UIMain::QuickCreateCraftPlane},
        {Mode::BuildingList, &UIMain::BuildingListPlane},
        {Mode::BuildingCreate, &UIMain::BuildingCreatePlane},
        {Mode::Storage, &UIMain::StoragePlane},
        {Mode::PlayerPerk, &UIMain::PlayerPerkPlane},
        {Mode::Shop, &UIMain::ShopPlane},
        {Mode::Task, &UIMain::TaskPlane},
    };
    // Walks the modes by number from 0 to Task. This relies on numbering without gaps and on Task
    // being last: a mode added after it would not be visited.
    for (int m = 0; m <= static_cast<int>(Mode::Task); ++m) {
        const auto mode = static_cast<Mode>(m);
        s.SwitchMode(mode);
        const std::string name = ModeName(mode);
        EXPECT_EQ(Shown(s.LeftJoystickPlane), mode == Mode::Main) << name;
        EXPECT_EQ(s.Hud.Get()->GetGameObject()->ActiveSelf(), mode == Mode::Main) << name;
        EXPECT_FALSE(Shown(s.PlayerInfoPlane)) << name;
        EXPECT_EQ(AllowControl(), mode == Mode::Main) << name;
        for (const Visible& v : planes)
            EXPECT_EQ(Shown(s.*v.plane), v.mode == mode) << name << " / " << ModeName(v.mode);
    }
}

TEST_F(UIMainModeTest, TheSameModeAgainRepeatsTheRefreshButResetsNoMovement) {
    UIMain& s = Build();
    s.SwitchMode(Mode::Task);
    // A count of exactly one also shows that starting up in Main sent the task plane no refresh.
    EXPECT_EQ(task->Refreshes, 1);
    s.SwitchMode(Mode::Task);
    EXPECT_EQ(task->Refreshes, 2) << "the same mode again repeats the whole sequence";

    s.SwitchMode(Mode::Main);
    player->OnMove(tw::InputValue({0.0f, 1.0f}));
    // Without a movement to lose, the checks below would prove nothing, hence the ASSERT.
    ASSERT_NE(player->MoveDirection(), tw::Vector3::Zero());
    s.SwitchMode(Mode::Main);
    EXPECT_NE(player->MoveDirection(), tw::Vector3::Zero()) << "no change, no reset";
    s.SwitchMode(Mode::Pack);
    EXPECT_EQ(player->MoveDirection(), tw::Vector3::Zero());
}

TEST_F(UIMainTest, StartUpShowsMainAndHidesThePopupsAndTips) {
    // With the debugger off DebugBtn must be hidden, and with FPS allowed its label must be shown,
    // so the two flags are given opposite values.
    DebuggerSetting::Instance()->AllowDebugger = false;
    DebuggerSetting::Instance()->AllowShowFPS = true;
    UIMain& s = Build();
    EXPECT_EQ(UIMain::Instance.Get(), &s);
    EXPECT_EQ(s.Mode(), Mode::Main);
    EXPECT_TRUE(AllowControl());
    for (auto plane : {&UIMain::FakeADPlane, &UIMain::ItemInfoPlane, &UIMain::PoleRecvTip,
                       &UIMain::SettingPlane, &UIMain::DebugBtn})
        EXPECT_FALSE(Shown(s.*plane));
    EXPECT_TRUE(Shown(s.FPSLabel));
    for (size_t i = 0; i < s.QuickItems.size(); ++i)
        EXPECT_EQ(s.QuickItems[i].Get()->Data, Player().QuickSlotList[i].get());
}

TEST_F(UIMainTest, ButtonsFollowTheLevelAndTheShipButtonDoesNothingBelowItsLevel) {
    struct Case {
        int32_t level;
        bool perk;
        bool shop;
        bool ship;
    };
    // The levels sit on both sides of each limit: perk and ship buttons appear between 1 and 2,
    // the shop button between 29 and 30.
    const Case cases[] = {
        {1, false, false, false},
        {2, true, false, true},
        {29, true, false, true},
        {30, true, true, true},
    };
    UIMain& s = Build();
    // Aboard: the world counts a missing player as on the ship.
    MWorld::Instance()->CPlayer = {};
    for (const Case& c : cases) {
        Player().SetPlayerLevel(c.level);
        GameEvent::Instance()->BroadcastPlayerLevelChanged(c.level);
        Frame(kFrame);
        EXPECT_EQ(Shown(s.BtnOpenPlayerPerk), c.perk) << c.level;
        EXPECT_EQ(Shown(s.BtnOpenShop), c.shop) << c.level;
        EXPECT_EQ(Shown(s.ShipStopOrStart), c.ship) << c.level;
        // A permitted press flips ShipStop, so the value before the press is the reference. It
        // must stay at level 1 and change at 2, 29 and 30.
        const bool stop = MWorld::Instance()->ShipStop;
        s.OnShipSwitchStartOrStop();
        EXPECT_EQ(MWorld::Instance()->ShipStop != stop, c.ship) << "aboard, from level 2";
    }
}

// The second death comes 0.1 s after the first, while the panel is still waiting. The panel is
// hidden at 0.2 s and shown at 0.35 s, and by 0.55 s the two deaths have led to one interstitial
// and one ad event.
TEST_F(UIMainTest, TwoDeathsShowThePanelOnceAfterItsDelayAndAskOneInterstitial) {
    UIMain& s = Build();
    GameEvent::Instance()->BroadcastPlayerDied(nullptr);
    Frame(0.1);
    GameEvent::Instance()->BroadcastPlayerDied(nullptr);
    Frame(0.1);
    EXPECT_FALSE(Shown(s.PlayerDiedPlane)) << "0.2 s after the first";
    Frame(0.15);
    EXPECT_TRUE(Shown(s.PlayerDiedPlane));
    Frame(0.2);
    EXPECT_EQ(ad->Interstitials, 1);
    // Fatal on purpose: the next line reads the first entry, which an empty list does not have.
    ASSERT_EQ(ad->Events.size(), 1u);
    EXPECT_EQ(ad->Events[0], std::string("IAd ") + UIMain::kDeathAdRoute);

    s.OnPlayerResume();
    EXPECT_FALSE(Shown(s.PlayerDiedPlane));
}

TEST_F(UIMainTest, AQuickWidgetWhoseSlotIsNoQuickSlotIgnoresSelection) {
    UIMain& s = Build();
    UIItemSlot* widget = s.QuickItems[1].Get();
    Player().QuickSlotList[1]->Fill(kHook, 1);
    // This click on a real quick slot is the control: it shows that the widget does select, so the
    // ignored click further down means something.
    widget->OnClick();
    EXPECT_EQ(Player().HoldSlot.get(), Player().QuickSlotList[1].get());

    // The hold is cleared first, or the earlier selection would hide the result. The same widget
    // then shows a pocket slot, which is not in QuickSlotList, and its click must leave the hand
    // empty.
    Player().DoClearHoldItem();
    ItemSlot* pocket = Player().PocketSlotList[0].get();
    pocket->Fill(kAxe, 1);
    widget->SetData(pocket, false);
    widget->OnClick();
    EXPECT_EQ(Player().HoldSlot.get(), nullptr);
}

TEST_F(UIMainTest, NoHandlerIsLeftAfterTheScreenIsDestroyed) {
    // World and player exist by now and may hold handlers of their own, so the test compares with
    // this count instead of zero. The 27 used below matches the 27 events HubHandlers sums; a
    // further subscription of the screen needs both changed.
    const int before = HubHandlers();
    Build();
    // The screen's own, and the level-up popup it places.
    EXPECT_EQ(HubHandlers(), before + 27 + 1);
    tw::Object::DestroyImmediate(screen->GetGameObject());
    // Cleared so that TearDown does not destroy the screen a second time.
    screen = nullptr;
    EXPECT_EQ(HubHandlers(), before);
    // A raise after the screen went reaches no dead handler.
    capture.Clear();
    GameEvent::Instance()->BroadcastSwitchPackUI();
    GameEvent::Instance()->BroadcastTips("x");
    EXPECT_EQ(capture.Count(tw::LogLevel::Error), 0);
}

// The HUD over frames of game time: a hit at 0, an attack on a target at 0.
TEST_F(UIMainTest, HudDamageOverlayAndTargetBarFollowGameTime) {
    UIMain& s = Build();
    // The player's own component serves both as the body that is hit and as the target that is
    // attacked.
    auto* target = player->GetGameObject()->GetComponent<DestructibleComponent>();
    ASSERT_NE(target, nullptr);
    GameEvent::Instance()->BroadcastPlayerHit(target, Hurt{});
    GameEvent::Instance()->BroadcastPlayerAttackHited(target);
    struct Row {
        double after;  // seconds since the hit
        float alpha;
        bool target;
    };
    // The overlay fades linearly over 0.6 s: after 0.1 s it is 1 - 0.1 / 0.6 = 5/6, after 0.3 s it
    // is 0.5. The target bar lasts longer and goes between 3.9 s and 4.1 s.
    const Row rows[] = {
        {0.1, 5.0f / 6.0f, true}, {0.3, 0.5f, true}, {0.6, 0.0f, true},
        {1.0, 0.0f, true},        {3.9, 0.0f, true}, {4.1, 0.0f, false},
    };
    double at = 0.0;
    for (const Row& r : rows) {
        // Rows give times since the hit, so the frame covers the difference: from the row at 0.1
        // to the one at 0.3 it is 0.2 s.
        Frame(r.after - at);
        at = r.after;
        EXPECT_NEAR(s.DamageEffect.Get()->GetColor().a, r.alpha, 1e-4f) << r.after;
        EXPECT_EQ(Shown(s.TargetHPInfo), r.target) << r.after;
    }
}

TEST_F(UIMainTest, HealthTextAndBarGrowWithTheMaximumAndReadErrorWithoutAPlayer) {
    UIMain& s = Build();
    EXPECT_EQ(s.HPText.Get()->GetText(), "100/100");
    // Build makes this bar 200 wide, so 617 shows that the screen sized it for a maximum of 100.
    // The height of 51 stays as built.
    EXPECT_EQ(s.HPSliderTrans.Get()->GetSizeDelta(), tw::Vector2(617.0f, 51.0f));
    EXPECT_FLOAT_EQ(s.HPSlider.Get()->GetValue(), 1.0f);
    // The reference is dropped while the screen lives on. The next frame must show the error text
    // and an empty bar, not the last values read.
    MWorld::Instance()->CPlayerDestructible = {};
    Frame(kFrame);
    EXPECT_EQ(s.HPText.Get()->GetText(), "错误");
    EXPECT_FLOAT_EQ(s.HPSlider.Get()->GetValue(), 0.0f);
}

TEST_F(UIMainTest, TheTipLineRunsOnRealTimeAlsoWhilePaused) {
    UIMain& s = Build();
    GameEvent::Instance()->BroadcastTips("背包空间不足!!!");
    tw::Time::SetTimeScale(0.0f);
    Frame(0.5);
    EXPECT_TRUE(s.TipMessage.Get()->GetGameObject()->ActiveSelf());
    // With a keep time of 2 s, 0.5 s is a quarter of the way, and the alpha curve falls linearly
    // from 1 to 0, which gives 0.75. Game time stands still here, so that progress can come from
    // real time alone.
    EXPECT_NEAR(s.TipMessage.Get()->GetColor().a, 0.75f, 1e-4f);
    EXPECT_TRUE(Shown(s.PausePlane));
    // 0.5 s and 1.6 s make 2.1 s, just past the keep time of 2 s.
    Frame(1.6);
    EXPECT_FALSE(s.TipMessage.Get()->GetGameObject()->ActiveSelf());
    tw::Time::SetTimeScale(1.0f);
    Frame(kFrame);
    EXPECT_FALSE(Shown(s.PausePlane));

    s.TipMessageKeepTime = 0.0f;
    GameEvent::Instance()->BroadcastTips("again");
    Frame(kFrame);
    EXPECT_FALSE(s.TipMessage.Get()->GetGameObject()->ActiveSelf()) << "no keep time, no line";
}

TEST_F(UIMainTest, ABlankScreenClickLeavesThePauseAlone) {
    UIMain& s = Build();
    s.SwitchMode(Mode::Pack);
    GameEvent::Instance()->BroadcastBlankScreenClick();
    EXPECT_EQ(s.Mode(), Mode::Main);
    EXPECT_EQ(tw::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(s.SettingPlane));
}

// The held tool's control: none keeps the mode, a new tool returns to Main.
TEST_F(UIMainTest, NoHeldToolRemovesTheControlAndKeepsTheMode) {
    UIMain& s = Build();
    ItemSlot* slot = Player().QuickSlotList[0].get();
    slot->Fill(kHammer, 1);
    s.SwitchMode(Mode::Pack);
    // The events are raised by hand, without the player selecting anything, so the screen gets the
    // empty hand first and the filled slot second.
    GameEvent::Instance()->BroadcastHoldItemChanged(nullptr);
    EXPECT_EQ(s.ControlHoldItem(), nullptr);
    EXPECT_EQ(s.Mode(), Mode::Pack);
    GameEvent::Instance()->BroadcastHoldItemChanged(slot);
    EXPECT_EQ(s.Mode(), Mode::Main);
    EXPECT_EQ(s.ControlHoldItem(), nullptr) << "the test tool names no control";
}

TEST_F(UIMainTest, ThePopupHangsNextToTheWidgetInsideTheScreen) {
    UIMain& s = Build();
    auto* popup = s.ItemInfoPlane.Get()->GetComponent<tw::ui::RectTransform>();
    // Centre anchors turn the expected values into offsets from the middle of a 1280 by 720
    // screen, and the pivot makes them name the popup's upper left corner.
    popup->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    popup->SetPivot({0, 1});
    popup->SetSizeDelta({300, 200});
    struct Case {
        const char* name;
        tw::Vector2 at;  // lower left of a 96-unit widget
        tw::Vector2 anchored;
    };
    // A widget at (400, 300) ends at (496, 396), so the corner lands at (496 - 640, 396 - 360) =
    // (-144, 36). At 650 the widget's top, 746, is off the screen and y stops at 350, 10 below the
    // upper edge. At 10 the popup would hang out below, so y is held at -150, which leaves its
    // lower edge 10 above the bottom.
    const Case cases[] = {
        {"middle", {400, 300}, {-640 + 496, -360 + 396}},
        {"past the top", {400, 650}, {-144, 350}},
        {"near the bottom", {400, 10}, {-144, 200 - 360 + 10}},
    };
    for (const Case& c : cases) {
        UIItemSlot* widget = s.QuickItems[0].Get();
        widget->GetGameObject()->GetComponent<tw::ui::RectTransform>()->SetAnchoredPosition(c.at);
        s.ShowItemInfo(widget);
        EXPECT_EQ(popup->GetAnchoredPosition(), c.anchored) << c.name;
    }
}

TEST_F(UIMainTest, AHeldSlotPopupShowsAtOnceAndIsPlacedAgainAfterItsDelay) {
    UIMain& s = Build();
    Player().QuickSlotList[0]->Fill(kHammer, 1);
    auto* popup = s.ItemInfoPlane.Get()->GetComponent<tw::ui::RectTransform>();
    popup->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    popup->SetSizeDelta({300, 200});
    GameEvent::Instance()->BroadcastItemSlotHold(s.QuickItems[0].Get());
    EXPECT_TRUE(Shown(s.ItemInfoPlane));
    const tw::Vector2 first = popup->GetAnchoredPosition();
    // The widget moves before the popup's second placing.
    s.QuickItems[0]
        .Get()
        ->GetGameObject()
        ->GetComponent<tw::ui::RectTransform>()
        ->SetAnchoredPosition({600, 300});
    // After 0.05 s the widget's move must not have reached the popup yet; after 0.15 s in all the
    // second placing has run and followed it.
    Frame(0.05);
    EXPECT_EQ(popup->GetAnchoredPosition(), first);
    Frame(0.1);
    EXPECT_NE(popup->GetAnchoredPosition(), first) << "placed again after 0.1 s";
    GameEvent::Instance()->BroadcastItemSlotHold(nullptr);
    EXPECT_FALSE(Shown(s.ItemInfoPlane));
}

// Back home: the mask clears, darkens, the player is put back, it lightens and goes.
TEST_F(UIMainTest, BackHomeFadesOnGameTimeAndWaitsOnRealTime) {
    UIMain& s = Build();
    // The player must stand well away from home, or being put back could not be told from staying
    // put.
    player->GetTransform()->SetPosition({30.0f, 0.0f, 30.0f});
    Frame(kFrame);
    ASSERT_TRUE(MWorld::Instance()->CanUseBackHome());
    tw::ui::Image* mask = s.BackHomeMask.Get();
    struct Row {
        double after;  // seconds of real time since the press
        float tint;    // the mask's fade alpha
        bool home;     // the player put back
        bool shown;
    };
    // One run: half dark at 0.15 s, black with the player moved by 0.3 s, lighter again until 0.85
    // s, gone by 0.95 s. The mask goes while its tint is still about 0.2, and that value is where
    // the paused run below starts.
    const Row running[] = {
        {0.05, 0.0f, false, true}, {0.15, 0.5f, false, true}, {0.3, 1.0f, true, true},
        {0.6, 0.6f, true, true},   {0.85, 0.2f, true, true},  {0.95, 0.2f, true, false},
    };
    s.OnBtnBackHome();
    EXPECT_TRUE(mask->GetGameObject()->ActiveSelf());
    EXPECT_EQ(mask->GetColor(), tw::Color(0, 0, 0, 1));
    double at = 0.0;
    for (const Row& r : running) {
        Frame(r.after - at);
        at = r.after;
        // More than 10 units from the spot at (30, 0, 30) counts as put back, so the test does not
        // depend on the exact home position.
        const bool home =
            (player->GetTransform()->GetPosition() - tw::Vector3(30, 0, 30)).Magnitude() > 10.0f;
        EXPECT_EQ(home, r.home) << r.after;
        EXPECT_EQ(mask->GetGameObject()->ActiveSelf(), r.shown) << r.after;
        if (r.shown) {
            EXPECT_NEAR(mask->GetFadeTint().a, r.tint, 0.12f) << r.after;
        }
    }

    // Paused: the fades stand still, the waits go on.
    player->GetTransform()->SetPosition({30.0f, 0.0f, 30.0f});
    Frame(kFrame);
    tw::Time::SetTimeScale(0.0f);
    s.OnBtnBackHome();
    // Eight frames of 0.05 s make 0.4 s of real time, past the 0.3 s by which the first run had
    // the player home.
    for (int i = 0; i < 8; ++i)
        Frame(0.05);
    EXPECT_NEAR(mask->GetFadeTint().a, 0.2f, 0.01f) << "no fade moved from where it stood";
    EXPECT_GT((player->GetTransform()->GetPosition() - tw::Vector3(30, 0, 30)).Magnitude(), 10.0f)
        << "the waits went on";
    // Fourteen more frames bring the total to 1.1 s, past the 0.95 s by which the first run had
    // hidden the mask.
    for (int i = 0; i < 14; ++i)
        Frame(0.05);
    EXPECT_FALSE(mask->GetGameObject()->ActiveSelf());
    tw::Time::SetTimeScale(1.0f);
}

// A held tool whose control is the round button; each use is noted.
class ScreenControlHold : public ItemBehaviorHold {
  public:
    // Static because the item row names the behaviour by its class name, which leaves the test no
    // instance to hand a log to. The vector belongs to the fixture; while this is null, uses are
    // not noted.
    static inline std::vector<float>* Uses = nullptr;
    float UseCD() const override { return 1.0f; }
    std::string UIControlPrefabName() const override { return UIControlHoldItem::kTemplateName; }
    void Use(const tw::Ray&) override {
        if (Uses != nullptr)
            Uses->push_back(tw::Time::GameTime());
    }
};

// Ties the row added in AddRows to the slot the test fills.
constexpr int32_t kScreenTool = 30030;

class UIMainControlTest : public UIMainTest {
  protected:
    // The item row refers to the behaviour by name, so the class is registered and the log
    // connected before the base set-up runs.
    void SetUp() override {
        tw::Class<ScreenControlHold>("Game.Tidewend.Testing.ScreenControlHold")
            .Base<ItemBehaviorHold>()
            .Ctor<>();
        ScreenControlHold::Uses = &uses;
        UIMainTest::SetUp();
        tw::RegisterBuiltinSprites();
    }
    // The log is a member of this fixture, so the static pointer is dropped first and a use during
    // the base tear-down cannot write to it.
    void TearDown() override {
        ScreenControlHold::Uses = nullptr;
        UIMainTest::TearDown();
    }
    void AddRows() override {
        UIMainTest::AddRows();
        world
            .AddItemRow(kScreenTool, EItemType::Tool, 1, 1.0f,
                        "Game.Tidewend.Testing.ScreenControlHold")
            .Icon = "ui_circle";
    }
    std::vector<float> uses;
};

TEST_F(UIMainControlTest, TheHeldToolsControlIsFreedWhilePressedAndUsesNoMore) {
    UIMain& s = Build();
    ItemSlot* slot = Player().QuickSlotList[2].get();
    slot->Fill(kScreenTool, 1);
    s.SwitchMode(EUIMainShowMode::Pack);
    Player().DoSelectItem(slot);
    UIControlHoldItem* control = s.ControlHoldItem();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetTransform()->GetParent(), s.HoldItemUI.Get()->GetTransform());
    EXPECT_EQ(s.Mode(), EUIMainShowMode::Main) << "a new held tool returns to the main mode";
    // Waits longer than the 1 s of UseCD, so a cooldown begun by taking up the tool is over before
    // the press. Uses noted until then are dropped, and the count below starts from zero.
    RunUntil(tw::Time::GameTimeAsDouble() + 1.5);
    uses.clear();

    tw::Vector2 at;
    // The press is a real touch, so it needs the icon's position on the screen; without one the
    // rest of the test has no meaning.
    ASSERT_TRUE(tw::ui::WidgetLocator::Centre(
        *control->Icon.Get()->GetGameObject()->GetComponent<tw::ui::RectTransform>(), at));
    Touch(0, tw::PointerPhase::Down, at);
    Frame(kFrame);
    ASSERT_EQ(uses.size(), 1u);
    // The finger is still down here, so taking the tool away has to end the press along with the
    // control. The control can still be read afterwards because it went back to the pool instead
    // of being destroyed.
    GameEvent::Instance()->BroadcastHoldItemChanged(nullptr);
    EXPECT_EQ(s.ControlHoldItem(), nullptr);
    EXPECT_FALSE(control->GetGameObject()->ActiveInHierarchy()) << "back in the pool";
    // Three seconds hold three cooldowns of 1 s, time enough for a press that was still alive to
    // use the tool again.
    RunUntil(tw::Time::GameTimeAsDouble() + 3.0);
    EXPECT_EQ(uses.size(), 1u) << "the press ended with the control";
    Touch(0, tw::PointerPhase::Up, at);
}

// Game tips only after the tutorial, in list order from the saved index, then drawn.
class UIMainGameTipTest : public UIMainTest {
  protected:
    void SetUp() override {
        UIMainTest::SetUp();
        GameSetting& setting = world.Setting();
        setting.GameTipList = {"a", "b", "c"};
        // With 1 s shown and 1 s of pause, a new tip is due about every 2 s.
        setting.GameTipKeepTime = 1.0f;
        setting.GameTipSpaceTime = 1.0f;
    }
    // The tips shown, one per keep-and-pause cycle, over at most 50 s.
    std::vector<std::string> Watch(int nCount) {
        std::vector<std::string> seen;
        // A tip already on screen counts as the first one; the loop notes changes from not valid
        // to valid and would miss it.
        if (screen->GameTipValid())
            seen.push_back(screen->GameTipTextNow());
        bool wasValid = screen->GameTipValid();
        // Steps of 0.25 s fall several times into the 1 s pause, so two equal tips in a row are
        // still counted as two. The loop stops once nCount tips are seen; an empty result takes
        // the full 200 * 0.25 = 50 s.
        for (int i = 0; i < 200 && static_cast<int>(seen.size()) < nCount; ++i) {
            Frame(0.25);
            const bool valid = screen->GameTipValid();
            if (valid && !wasValid)
                seen.push_back(screen->GameTipTextNow());
            wasValid = valid;
        }
        return seen;
    }
};

TEST_F(UIMainGameTipTest, NoListedTipBeforeTheTutorialEnds) {
    // Set before Build, so the screen's first frame already finds the tutorial unfinished.
    Player().GuideStep = 0;
    Build();
    EXPECT_TRUE(Watch(1).empty());
    GameEvent::Instance()->BroadcastMainTips("main");
    Frame(0.1);
    EXPECT_TRUE(Shown(screen->GameTip)) << "main tips show at any time";
    EXPECT_EQ(screen->GameTipText.Get()->GetText(), "main");
}

TEST_F(UIMainGameTipTest, TheFirstPassFollowsTheListAcrossARestartThenDraws) {
    Player().GuideStep = 4;
    Build();
    EXPECT_EQ(Watch(2), (std::vector<std::string>{"a", "b"}));
    // The index names the next tip: after "a" at 0 and "b" at 1 it stands at 2, which is "c".
    EXPECT_EQ(MWorld::Instance()->GameTipIndex, 2);
    // Within the 2 s cycle, 1.5 s ends before "c" is due, so the index that is saved is still 2.
    RunUntil(tw::Time::GameTimeAsDouble() + 1.5);  // the world's write

    tw::Object::DestroyImmediate(screen->GetGameObject());
    screen = nullptr;
    Restart();
    EXPECT_EQ(MWorld::Instance()->GameTipIndex, 2);
    Player().GuideStep = 4;
    Spawn();
    Build();
    tw::ScriptedRandom random;
    // The two zeros serve the two draws, and each picks index 0, "a". The "c" still comes from the
    // list and takes no number, so two are enough for three tips.
    random.PushUInts({0, 0});
    EXPECT_EQ(Watch(3), (std::vector<std::string>{"c", "a", "a"}))
        << "the list's end, then drawn tips may repeat";
}

TEST_F(UIMainGameTipTest, AnEmptyListGivesNoTipAndAWarning) {
    world.Setting().GameTipList.clear();
    Player().GuideStep = 4;
    Build();
    capture.Clear();
    EXPECT_TRUE(Watch(1).empty());
    // The watch runs for 50 s, so a count of one also shows that the warning is not repeated while
    // the list stays empty.
    EXPECT_EQ(capture.Count(tw::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace Game::Tidewend
