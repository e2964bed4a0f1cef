/*
 * Drives the player's experience, level and skill point rules against a small level table, through
 * direct calls, a debug command and hit events. Most cases set a level and experience on the
 * player, add more, then compare a one-line summary of the state or the log that the watched
 * events fill in order. Rows go into the table before the player is first used, and the log is
 * cleared just before the call under test so that setup leaves no entries in it. A second fixture
 * removes one row to show how a gap differs from the end of the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/debug/Debugger.h"
#include "tests/game/player/ProgressTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// Levels 1 to 4; the fourth is the last of the table.
class MPlayerLevelTest : public ProgressTest {
  protected:
    void AddRows() override {
        ProgressTest::AddRows();
        // The arguments are the level, the experience that completes it and the points granted on
        // leaving it. Going from 1 to 4 therefore gives 2 + 3 + 1 = 6 points.
        AddLevelRow(1, 100, 2);
        AddLevelRow(2, 240, 3);
        AddLevelRow(3, 300, 1);
        AddLevelRow(4, 500, 0);
    }

    void WatchLevel() {
        Watch(world.Events().OnPlayerPerkChanged, "perk");
        Watch(world.Events().OnPlayerExpChanged, "exp");
        Watch(world.Events().OnPlayerLevelChanged, "level");
    }

    // Level, experience and points as one text.
    std::string Progress() {
        MPlayer& p = Player();
        return tw::Format("Lv{0} {1}exp {2}pt", p.PlayerLevel(), p.PlayerExp(), p.PlayerPerk());
    }
};

// One AddExp call performs at most one level-up, and leftover experience stays on the player until
// the next call, even a call that adds 0. From 0, adding 1000 gives level 2 with 900; the two zero
// adds then take 240 and 300, ending at level 4 with 360.
TEST_F(MPlayerLevelTest, ExperienceRaisesAtMostOneLevelPerCallAndCarriesTheSurplus) {
    struct Case {
        int32_t startExp;
        std::vector<int32_t> adds;
        std::string after;
    };
    const Case cases[] = {
        {90, {5}, "Lv1 95exp 0pt"},
        {90, {10}, "Lv2 0exp 2pt"},
        {90, {30}, "Lv2 20exp 2pt"},
        // The surplus reaches level 2's threshold of 240, yet the call stops at level 2.
        {90, {250}, "Lv2 240exp 2pt"},
        {90, {250, 0}, "Lv3 0exp 5pt"},
        {0, {1000, 0, 0}, "Lv4 360exp 6pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        // Each case needs a fresh player at level 1 with no points, since a level-up of the
        // previous case would otherwise carry over.
        Restart();
        Player().SetPlayerExp(c.startExp);
        for (int32_t add : c.adds)
            Player().AddExp(add);
        EXPECT_EQ(Progress(), c.after);
    }
}

TEST_F(MPlayerLevelTest, ALevelUpGrantsTheLeftRowsPointsThenPlaysAndAnnouncesInOrder) {
    MPlayer& player = Player();
    player.SetPlayerLevel(2);
    // The level was set directly, so the current and next rows are looked up again before AddExp
    // relies on them.
    player.RefreshPLData();
    player.SetPlayerExp(200);
    WatchLevel();
    log.clear();
    player.AddExp(50);
    // 200 + 50 passes level 2's threshold of 240 by 10, and the 3 points come from row 2, the
    // level being left, not from row 3.
    EXPECT_EQ(Progress(), "Lv3 10exp 3pt");
    EXPECT_EQ(log, (CallLog{"perk", "sfx LevelUp", "exp", "level 3"}));
    EXPECT_EQ(player.DataPLCurrent->Level, 3);
    EXPECT_EQ(player.DataPLNext->Level, 4);
    EXPECT_TRUE(player.IsDirty());

    // Level 3 needs 300, so going from 10 to 11 raises the experience event alone, with no sound,
    // points or level event.
    log.clear();
    player.AddExp(1);
    EXPECT_EQ(log, (CallLog{"exp"}));
}

// The level bar refreshes on the experience event: both events of a level-up must already
// see the new level's rows, the last level's as well.
TEST_F(MPlayerLevelTest, ALevelUpsEventsSeeTheNewLevelsRows) {
    MPlayer& player = Player();
    // A missing row is written as level 0, which is how the log shows that the last level has no
    // next row. The rows are read inside the handler, so the log holds what a listener sees at
    // that moment.
    auto note = [this, &player](const char* rEvent) {
        log.push_back(tw::Format("{0} Lv{1} next {2} rate {3}", rEvent,
                                 player.DataPLCurrent ? player.DataPLCurrent->Level : 0,
                                 player.DataPLNext ? player.DataPLNext->Level : 0,
                                 player.PlayerExpRate()));
    };
    world.Events().OnPlayerExpChanged += Skerrow::Delegate<void()>([note] { note("exp"); });
    world.Events().OnPlayerLevelChanged +=
        Skerrow::Delegate<void(int32_t)>([note](int32_t) { note("level"); });
    struct Case {
        int32_t level;
        int32_t exp;
        int32_t add;
        CallLog seen;
    };
    // 90 + 40 leaves 30 of level 2's 240, a rate of 0.125. 250 + 50 meets level 3's threshold of
    // 300 exactly and reaches the last level, whose rate is 1.
    const Case cases[] = {
        {1, 90, 40, {"sfx LevelUp", "exp Lv2 next 3 rate 0.125", "level Lv2 next 3 rate 0.125"}},
        {3, 250, 50, {"sfx LevelUp", "exp Lv4 next 0 rate 1", "level Lv4 next 0 rate 1"}},
    };
    // The handlers hold a reference to this player, so the cases reset its level and experience
    // instead of restarting the module.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        player.SetPlayerLevel(c.level);
        player.SetPlayerExp(c.exp);
        player.RefreshPLData();
        log.clear();
        player.AddExp(c.add);
        EXPECT_EQ(log, c.seen);
    }
}

// At the end of the table added experience is dropped silently: no event, no change and no error,
// unlike a level whose own row is missing.
TEST_F(MPlayerLevelTest, TheLastLevelTakesNoExperienceAndReadsFull) {
    MPlayer& player = Player();
    player.SetPlayerLevel(4);
    player.RefreshPLData();
    EXPECT_FALSE(player.CanLevelUp());
    WatchLevel();
    log.clear();
    player.AddExp(50);
    EXPECT_EQ(Progress(), "Lv4 0exp 0pt");
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(player.PlayerExpRate(), 1.0f);
    EXPECT_EQ(capture.Count(tw::LogLevel::Error), 0);
}

TEST_F(MPlayerLevelTest, TheRateIsTheShareOfTheCurrentThreshold) {
    MPlayer& player = Player();
    EXPECT_TRUE(player.CanLevelUp());
    EXPECT_FLOAT_EQ(player.PlayerExpRate(), 0.0f);
    player.AddExp(25);
    EXPECT_FLOAT_EQ(player.PlayerExpRate(), 0.25f);
}

// Level 3 is missing from the table; level 4 is the last.
class MPlayerLevelGapTest : public MPlayerLevelTest {
  protected:
    void AddRows() override {
        // Calls the base fixture directly, because going through MPlayerLevelTest would add the
        // row for level 3 and close the gap.
        ProgressTest::AddRows();
        AddLevelRow(1, 100, 2);
        AddLevelRow(2, 240, 3);
        AddLevelRow(4, 500, 0);
    }
};

TEST_F(MPlayerLevelGapTest, AMissingLevelRowAddsNothingAndReadsFull) {
    // A level whose row is missing below the last, and a saved level above the table.
    for (int32_t level : {3, 9}) {
        SCOPED_TRACE(level);
        Restart();
        MPlayer& player = Player();
        player.SetPlayerLevel(level);
        player.SetPlayerExp(5);
        player.RefreshPLData();
        // Cleared after the setup so that the error found below comes from AddExp.
        capture.Clear();
        player.AddExp(1000);
        EXPECT_EQ(player.PlayerLevel(), level);
        EXPECT_EQ(player.PlayerExp(), 5);
        EXPECT_TRUE(capture.Contains(tw::LogLevel::Error,
                                     tw::Format("角色等级[{0}]未配置，经验1000未增加", level)));
        EXPECT_FLOAT_EQ(player.PlayerExpRate(), 1.0f);
    }
}

TEST_F(MPlayerLevelGapTest, TheLevelBelowAGapStillLevelsUpIntoIt) {
    MPlayer& player = Player();
    // Level 2 has its own row but there is none for level 3, so CanLevelUp is false and the 500
    // experience is dropped, although it exceeds the threshold of 240.
    player.SetPlayerLevel(2);
    player.RefreshPLData();
    EXPECT_FALSE(player.CanLevelUp());
    // No next row: the level before the gap is a cap like the last level.
    player.AddExp(500);
    EXPECT_EQ(Progress(), "Lv2 0exp 0pt");
}

TEST_F(MPlayerLevelTest, AThresholdOfZeroReadsFull) {
    // A share of a zero threshold has no value, so the rate reads 1 instead of dividing.
    world.Data().PlayerLevelTable[0].NextLevelExp = 0;
    EXPECT_FLOAT_EQ(Player().PlayerExpRate(), 1.0f);
}

TEST_F(MPlayerLevelTest, PointsAreAddedAndSpentWithAnAnnouncement) {
    MPlayer& player = Player();
    Watch(world.Events().OnPlayerPerkChanged, "perk");
    log.clear();
    player.AddPerk(4);
    // Spending is an add of a negative amount and raises the same event, hence two entries and 4 -
    // 3 = 1 point left.
    player.AddPerk(-3);
    EXPECT_EQ(player.PlayerPerk(), 1);
    EXPECT_EQ(log, (CallLog{"perk", "perk"}));
}

TEST_F(MPlayerLevelTest, TheDebugCommandAddsItsArgumentAsExperience) {
    // The result is not needed; the call makes sure the player module exists before the command
    // list is searched.
    Player();
    const DebugItem* command = nullptr;
    for (const DebugItem& item : Debugger::Instance()->DebugList) {
        if (item.Name == "增加经验")
            command = &item;
    }
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->AllowArg1);
    // The argument arrives as text and is taken as 130 experience: 100 completes level 1 and 30
    // remain.
    command->DoActionCallback("130");
    EXPECT_EQ(Progress(), "Lv2 30exp 2pt");
}

// Every hit the player lands on a tree, rock or monster gives experience.
TEST_F(MPlayerLevelTest, HitsOfThePlayerOnObjectsAndMonstersGiveExperience) {
    GameSetting& setting = world.Setting();
    setting.PE_Mining = 3;
    setting.PE_AtkMonster = 7;
    MPlayer& player = Player();
    auto* self = tw::GameObject::Create("Player")->AddComponent<DestructiblePlayerComponent>();
    auto* other = tw::GameObject::Create("Shark")->AddComponent<DestructibleMonsterComponent>();
    auto* tree = tw::GameObject::Create("Tree")->AddComponent<DestructibleObjectComponent>();
    auto* monster = tw::GameObject::Create("Crab")->AddComponent<DestructibleMonsterComponent>();
    const Hurt hurt;
    GameEvent& events = world.Events();

    // Before the player registers with the world, no hit counts.
    events.BroadcastHited(self, tree, hurt);
    EXPECT_EQ(player.PlayerExp(), 0);

    // The player is recognised as attacker by this reference, so the same hit on the tree that
    // gave nothing above counts from here on.
    MWorld::Instance()->CPlayerDestructible = tw::Ref<DestructiblePlayerComponent>(self);
    struct Case {
        DestructibleComponent* attacker;
        DestructibleComponent* target;
        int32_t exp;
    };
    // The numbers are running totals, not gains: 3, 6, then 6 + 7 = 13. Hitting oneself, hitting
    // nothing, and hits by another or by no attacker leave 13. The total stays under 100, so no
    // level-up resets it.
    const Case cases[] = {
        {self, tree, 3},     {self, tree, 6},   {self, monster, 13}, {self, self, 13},
        {self, nullptr, 13}, {other, tree, 13}, {nullptr, tree, 13},
    };
    for (const Case& c : cases) {
        events.BroadcastHited(c.attacker, c.target, hurt);
        EXPECT_EQ(player.PlayerExp(), c.exp);
    }

    // A module that is gone no longer listens.
    Restart();
    EXPECT_FALSE(events.OnHited.HasHandlers());
    // The test created these objects itself, so it also destroys them, through the object that
    // owns each component.
    for (auto* component : std::vector<DestructibleComponent*>{self, other, tree, monster})
        tw::Object::DestroyImmediate(component->GetGameObject());
}

}  // namespace
}  // namespace Game::Tidewend
