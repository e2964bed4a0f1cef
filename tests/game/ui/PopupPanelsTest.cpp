/*
 * Drives the video overlay, the settings popup, the level-up popup and two HUD lines through game
 * events, taps and direct calls, and reads back what they show. The popups share one rule: opening
 * raises the world's pause count and closing lowers it again exactly once, so most tests compare
 * Pauses() before and after a close. Video results come from the scripted provider when a test
 * asks for them. The HUD tests build their widgets by hand and then broadcast the change the
 * widget has to follow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/DataPlayerLevel.h"
#include "game/hub/GameEvent.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/hud/UIPlayerExp.h"
#include "game/ui/hud/UITaskState.h"
#include "game/ui/panels/UIPlayerLevelUp.h"
#include "game/ui/panels/UISetting.h"
#include "game/ui/panels/UIVAdMask.h"
#include "tests/game/ui/PanelTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// The popups copied from their templates onto the canvas, a scripted ad provider and the
// game clock in binary fractions of a second.
class PopupPanelsTest : public AdPanelTest {
  protected:
    // Sums of 0.5 are exact in floating point, so 19 frames make 9.5 seconds and 20 make 10. A
    // step such as 0.1 would bring rounding into the time limits checked below.
    static constexpr double kStep = 0.5;

    // Level n needs 100 * n experience and grants n + 2 points, so row 2 holds 200 and 4. The
    // table ends at level 4; the tests that raise level 9 rely on there being no row 8.
    void AddRows() override {
        AdPanelTest::AddRows();
        for (int32_t level = 1; level <= 4; ++level) {
            DataPlayerLevel row;
            row.Level = level;
            row.NextLevelExp = 100 * level;
            row.PerkNum = level + 2;
            world.Data().PlayerLevelTable.push_back(row);
        }
    }
    // The time scale is global and a popup left open by a failed test would leave it at 0, so it
    // is put back before the next test starts.
    void TearDown() override {
        tw::Time::SetTimeScale(1.0f);
        AdPanelTest::TearDown();
    }
    // Asks for the state in the whole hierarchy, so a part counts as hidden as soon as a parent is
    // switched off. Both overloads dereference their argument at once and need a part that exists.
    static bool Shown(tw::Component* rPart) { return rPart->GetGameObject()->ActiveInHierarchy(); }
    static bool Shown(const tw::Ref<tw::GameObject>& rObject) {
        return rObject.Get()->ActiveInHierarchy();
    }
    int32_t Pauses() { return MWorld::Instance()->PauseNum(); }
    // Searching backwards from position 0 can only match at the start of the text, which makes
    // this a test for the prefix. The entries keep their logged order.
    std::vector<std::string> Warnings(const std::string& rPrefix) const {
        std::vector<std::string> out;
        for (const tw::LogEntry& entry : capture.Entries())
            if (entry.level == tw::LogLevel::Warning && entry.text.rfind(rPrefix, 0) == 0)
                out.push_back(entry.text);
        return out;
    }
    // Counts over everything captured so far, so a test that wants only the new errors has to
    // subtract an earlier count.
    size_t Errors() const {
        size_t n = 0;
        for (const tw::LogEntry& entry : capture.Entries())
            n += entry.level == tw::LogLevel::Error ? 1 : 0;
        return n;
    }
};

// ---- video overlay

class UIVAdMaskTest : public PopupPanelsTest {
  protected:
    void SetUp() override {
        PopupPanelsTest::SetUp();
        mask = Copy<UIVAdMask>(UIVAdMask::kTemplateName);
        ASSERT_NE(mask, nullptr);
        mask->Initialize();
        Frame(kStep);
    }
    void Start() { world.Events().BroadcastVAdStart(); }
    void Finish() { world.Events().BroadcastVAdFinish(); }

    UIVAdMask* mask = nullptr;
};

TEST_F(UIVAdMaskTest, AVideoWithoutAnEndOffersClosingAfterTenRealSecondsAndClosingCancelsIt) {
    Start();
    ASSERT_TRUE(Shown(mask));
    EXPECT_TRUE(Shown(mask->ActiveVAd));
    EXPECT_FALSE(Shown(mask->FinishVAd));
    EXPECT_EQ(Pauses(), 1);
    // The game clock stands from here on. A time-out measured in scaled time would never run out
    // in the frames that follow.
    EXPECT_EQ(tw::Time::TimeScale(), 0.0f);
    // 9.5 real seconds: still running although the game clock stands.
    for (int i = 0; i < 19; ++i)
        Frame(kStep);
    EXPECT_TRUE(mask->IsRunning());
    EXPECT_TRUE(Shown(mask->ActiveVAd));
    // The twentieth step brings the total to exactly 10.0, so the limit takes effect when it is
    // reached and not only when it is passed.
    Frame(kStep);
    EXPECT_FALSE(mask->IsRunning());
    EXPECT_TRUE(mask->IsCanCancel());
    EXPECT_FALSE(Shown(mask->ActiveVAd));
    EXPECT_TRUE(Shown(mask->FinishVAd));
    // Comparing the whole list fixes the order too, and shows that the flag was set just once each
    // way up to this point.
    EXPECT_EQ(Warnings("set IsCanCancel"),
              (std::vector<std::string>{"set IsCanCancel = False", "set IsCanCancel = True"}));
    Tap(mask->BtnClose.Get());
    EXPECT_FALSE(Shown(mask));
    // Closing after the time-out tells the provider to give up the video. Closing after a regular
    // finish does not, as a later test shows with a count of 0.
    EXPECT_EQ(provider->Cancels, 1);
    EXPECT_FALSE(mask->IsCanCancel());
    EXPECT_EQ(Pauses(), 0);
    EXPECT_EQ(tw::Time::TimeScale(), 1.0f);
}

TEST_F(UIVAdMaskTest, ClosingIsRefusedWhileTheVideoRuns) {
    Start();
    Frame(kStep);
    // Called directly and not tapped, so the refusal has to come from the method itself and not
    // from a button that cannot be reached.
    mask->OnClose();
    EXPECT_TRUE(Shown(mask));
    EXPECT_EQ(Pauses(), 1);
    EXPECT_EQ(provider->Cancels, 0);
}

TEST_F(UIVAdMaskTest, AFinishedVideoClosesWithoutCancelling) {
    Start();
    Frame(kStep);
    Finish();
    EXPECT_FALSE(mask->IsRunning());
    EXPECT_FALSE(mask->IsCanCancel());
    EXPECT_TRUE(Shown(mask->FinishVAd));
    // Long after, the time-out does not run on a finished video.
    for (int i = 0; i < 30; ++i)
        Frame(kStep);
    // The 30 steps add 15 seconds, well past the limit of 10. Had the countdown gone on after the
    // finish, the flag would be set by now and the close below would cancel.
    EXPECT_FALSE(mask->IsCanCancel());
    Tap(mask->BtnClose.Get());
    EXPECT_FALSE(Shown(mask));
    EXPECT_EQ(provider->Cancels, 0);
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(UIVAdMaskTest, ASecondStartWhileShownPausesOnceAndOneCloseResumes) {
    Start();
    Frame(kStep);
    Finish();
    // The mask is still open after the finish and still holds its pause. A second pause raised
    // here would leave the count at 1 after the single close at the end.
    Start();
    EXPECT_EQ(Pauses(), 1);
    EXPECT_TRUE(Shown(mask->ActiveVAd));
    Finish();
    Tap(mask->BtnClose.Get());
    EXPECT_EQ(Pauses(), 0);
    EXPECT_EQ(tw::Time::TimeScale(), 1.0f);
}

// ---- settings popup

class UISettingTest : public PopupPanelsTest {
  protected:
    void SetUp() override {
        PopupPanelsTest::SetUp();
        panel = Copy<UISetting>(UISetting::kTemplateName);
        ASSERT_NE(panel, nullptr);
        Frame(kStep);
    }
    UISetting* panel = nullptr;
};

TEST_F(UISettingTest, EveryClosingPathResumesOnce) {
    struct Case {
        const char* name;
        // A pointer to member lets the table name a button without a panel; the loop applies it to
        // the panel under test.
        tw::Ref<tw::ui::Button> UISetting::*button;
        EQualityType quality;
    };
    const Case cases[] = {
        {"low", &UISetting::BtnLow, EQualityType::Low},
        {"medium", &UISetting::BtnMedium, EQualityType::Medium},
        {"high", &UISetting::BtnHigh, EQualityType::High},
        {"close keeps the quality", &UISetting::BtnClose, EQualityType::High},
    };
    // The cases run in order on one player, so each starts with the quality left by the one
    // before. The closing case expects High because the high case ran just ahead of it; moving it
    // changes the expected value.
    Player().Quality = EQualityType::High;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This call toggles, so it opens the panel only because every case leaves it closed.
        panel->OnBtnSettingPlane();
        ASSERT_TRUE(Shown(panel));
        EXPECT_EQ(Pauses(), 1);
        Frame(kStep);
        Tap((panel->*c.button).Get());
        EXPECT_FALSE(Shown(panel));
        EXPECT_EQ(Player().Quality, c.quality);
        EXPECT_EQ(Pauses(), 0);
        // A second close by code lowers nothing more.
        panel->OnBtnClose();
        EXPECT_EQ(Pauses(), 0);
    }
}

TEST_F(UISettingTest, TheSettingsButtonTwicePausesAndResumes) {
    MWorld::Instance()->DoPause();  // a pause of someone else stays
    // The count goes from 1 to 2 and back to 1: the popup takes back its own pause and leaves the
    // other one in place.
    panel->OnBtnSettingPlane();
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(Pauses(), 2);
    panel->OnBtnSettingPlane();
    EXPECT_FALSE(Shown(panel));
    EXPECT_EQ(Pauses(), 1);
}

// ---- level-up popup

class UIPlayerLevelUpTest : public PopupPanelsTest {
  protected:
    void SetUp() override {
        PopupPanelsTest::SetUp();
        popup = Copy<UIPlayerLevelUp>(UIPlayerLevelUp::kTemplateName);
        ASSERT_NE(popup, nullptr);
        // The copy is switched on first, so the hidden state that the first test expects must come
        // from Initialize or from the frame after it.
        popup->GetGameObject()->SetActive(true);
        popup->Initialize();
        Frame(kStep);
    }
    void Level(int32_t nLevel) { world.Events().BroadcastPlayerLevelChanged(nLevel); }
    std::string Normal() const { return popup->NormalPerkNum.Get()->GetText(); }
    std::string Doubled() const { return popup->AdPerkNum.Get()->GetText(); }

    UIPlayerLevelUp* popup = nullptr;
};

TEST_F(UIPlayerLevelUpTest, HiddenUntilALevelThenShowsTheCompletedLevelsPoints) {
    EXPECT_FALSE(Shown(popup));
    EXPECT_EQ(Pauses(), 0);
    Level(3);  // the row of level 2 grants 4 points
    EXPECT_TRUE(Shown(popup));
    EXPECT_EQ(Pauses(), 1);
    EXPECT_EQ(popup->CurrentLevel(), 3);
    EXPECT_EQ(Normal(), "技能点+4");
    // The video label shows twice the row's points, while a finished video adds the row only once:
    // the table test below expects 4 for the same level.
    EXPECT_EQ(Doubled(), "技能点+8");
}

TEST_F(UIPlayerLevelUpTest, ALevelWithoutTheRowBelowKeepsTheLastTexts) {
    Level(2);
    Tap(popup->BtnNormalPerk.Get());
    // Level 9 would need row 8, which is missing. The popup still opens, but its labels keep what
    // level 2 wrote from row 1: 1 + 2 = 3 points, doubled 6.
    Level(9);
    EXPECT_TRUE(Shown(popup));
    EXPECT_EQ(Normal(), "技能点+3");
    EXPECT_EQ(Doubled(), "技能点+6");
}

TEST_F(UIPlayerLevelUpTest, TwoLevelsBeforeACloseLeaveTheWorldRunningAfterIt) {
    Level(2);
    Level(3);
    // The second level arrives while the popup is open and must not raise another pause, although
    // the labels do move on to row 2. One close then brings the count to 0.
    EXPECT_EQ(Pauses(), 1);
    EXPECT_EQ(Normal(), "技能点+4");
    Tap(popup->BtnNormalPerk.Get());
    EXPECT_FALSE(Shown(popup));
    EXPECT_EQ(Pauses(), 0);
    EXPECT_EQ(tw::Time::TimeScale(), 1.0f);
}

TEST_F(UIPlayerLevelUpTest, TheVideoButtonPaysOnlyAFinishedVideo) {
    struct Case {
        const char* name;
        int32_t level;
        // Each answer stands for one tap on the video button followed by that result from the
        // provider.
        std::vector<bool> answers;
        bool shown;
        int32_t pauses;
        int32_t points;
        size_t errors;
    };
    // Points come from the row below the level: level 3 reads row 2 for 4, level 4 reads row 3 for
    // 5. Level 9 finds no row, so the popup closes with one logged error and no points.
    const Case cases[] = {
        {"finished pays the row once more", 3, {true}, false, 0, 4, 0},
        {"cancelled keeps popup and pause", 3, {false}, true, 1, 0, 0},
        {"cancelled then finished", 4, {false, true}, false, 0, 5, 0},
        {"no row below closes and adds nothing", 9, {true}, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting each case from 0 lets the table state the points as plain totals and keeps one
        // case's reward out of the next.
        Player().SetPlayerPerk(0);
        // The capture runs through all cases, so only the difference belongs to this one.
        const size_t errorsBefore = Errors();
        Level(c.level);
        for (bool answer : c.answers) {
            Tap(popup->BtnAdPerk.Get());
            provider->Finish(answer);
        }
        EXPECT_EQ(Shown(popup), c.shown);
        EXPECT_EQ(Pauses(), c.pauses);
        EXPECT_EQ(Player().PlayerPerk(), c.points);
        EXPECT_EQ(Errors() - errorsBefore, c.errors);
        EXPECT_EQ(provider->Events.back(), "VAd 角色升级界面");
        // The normal button still closes it.
        if (Shown(popup))
            Tap(popup->BtnNormalPerk.Get());
        // Checked after the optional normal close, so the next case starts with a closed popup and
        // a running world.
        EXPECT_EQ(Pauses(), 0);
    }
}

TEST_F(UIPlayerLevelUpTest, AVideoAnsweredAfterTheNormalCloseGivesNothing) {
    Level(3);
    Tap(popup->BtnAdPerk.Get());
    Tap(popup->BtnNormalPerk.Get());
    // The normal close has already lowered the pause, so the late answer must neither pay nor
    // lower it a second time.
    provider->Finish(true);
    EXPECT_EQ(Player().PlayerPerk(), 0);
    EXPECT_EQ(Pauses(), 0);
}

// ---- HUD lines

class HudProgressTest : public PopupPanelsTest {
  protected:
    tw::ui::Text* AddText(tw::GameObject& rParent, const char* rName) {
        auto* rect = tw::ui::RectTransform::Create(rName);
        rect->SetParent(tw::ui::RectTransform::Of(&rParent), false);
        return rect->GetGameObject()->AddComponent<tw::ui::Text>();
    }
};

TEST_F(HudProgressTest, TheLevelBarFollowsEveryExperienceChange) {
    auto* rect = tw::ui::RectTransform::Create("Exp");
    rect->SetParent(canvas, false);
    tw::GameObject* go = rect->GetGameObject();
    auto* bar = go->AddComponent<UIPlayerExp>();
    // The bar is not copied from a template, so its parts are wired by hand before the first frame
    // runs.
    bar->Lv = AddText(*go, "Lv");
    bar->ExpText = AddText(*go, "ExpText");
    bar->Exp = go->AddComponent<tw::ui::Slider>();
    Player().SetPlayerLevel(2);
    Player().SetPlayerExp(50);
    Player().RefreshPLData();
    Frame(kStep);
    EXPECT_EQ(bar->Lv.Get()->GetText(), "LV2");
    EXPECT_EQ(bar->ExpText.Get()->GetText(), "50/200");
    // Row 2 asks for 200 experience, so 50 fills 50 / 200 = 0.25 of the bar.
    EXPECT_FLOAT_EQ(bar->Exp.Get()->GetValue(), 0.25f);
    Player().SetPlayerExp(150);
    // No frame runs between the broadcast and the checks, so the bar has to change while the event
    // is handled.
    world.Events().BroadcastPlayerExpChanged();
    EXPECT_EQ(bar->ExpText.Get()->GetText(), "150/200");
    EXPECT_FLOAT_EQ(bar->Exp.Get()->GetValue(), 0.75f);
}

TEST_F(HudProgressTest, TheFocusedTaskLineHidesWithoutFocusAndComesBackWithOne) {
    auto* rect = tw::ui::RectTransform::Create("TaskState");
    rect->SetParent(canvas, false);
    tw::GameObject* go = rect->GetGameObject();
    auto* line = go->AddComponent<UITaskState>();
    line->TaskDesc = AddText(*go, "TaskDesc");
    Frame(kStep);
    auto task = std::make_shared<TaskState>();
    struct Step {
        const char* name;
        bool focus;
        bool shown;
    };
    // The steps share one line and build on each other. The second repeats the broadcast on a line
    // already hidden, and the third needs that hidden line to keep listening, or it would never
    // come back.
    const Step steps[] = {
        {"no focus hides", false, false},
        {"still none stays hidden", false, false},
        {"a focus shows it again", true, true},
        {"every task done hides it", false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Player().TaskFocus = s.focus ? task : nullptr;
        world.Events().BroadcastUpdateTaskCurrentList();
        EXPECT_EQ(go->ActiveSelf(), s.shown);
        // Losing the focus must clear the text as well as hide the line, so no old task is left in
        // it.
        EXPECT_EQ(line->TaskDesc.Get()->GetText(), s.focus ? task->Desc() : std::string());
    }
}

}  // namespace
}  // namespace Game::Tidewend
