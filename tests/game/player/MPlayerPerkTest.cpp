/*
 * Checks how player perks are applied, unlocked with points or by a video ad, and queried for
 * availability. The table holds one working perk of each kind plus rows that each trip one unlock
 * rule; tests pick a row, put level, points and completed perks on the player, then call either
 * the direct application or the full request. Results are read from the player's properties and
 * from a log in which events and tips appear in order. Ad providers are swapped in through the ad
 * module, including one that holds its answers back so that state can change between request and
 * answer. Loops restart the player for each case because use counts and bonuses would otherwise
 * add up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/NoneAd.h"
#include "game/player/ESkillID.h"
#include "game/player/PlayerPerkBehavior.h"
#include "tests/game/player/ProgressTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// These ids start above the eleven plain perks of group 1, and 99 is left without a row for the
// cases about unknown perks.
constexpr int32_t kAtkPerk = 21;
constexpr int32_t kNeedsAtk = 22;
constexpr int32_t kNeedsUnknown = 23;
constexpr int32_t kCostly = 24;
constexpr int32_t kAdPerk = 25;
constexpr int32_t kTwice = 26;
constexpr int32_t kNoClass = 27;
constexpr int32_t kNegativeReq = 28;
constexpr int32_t kHighLevel = 29;

class MPlayerPerkTest : public ProgressTest {
  protected:
    void AddRows() override {
        ProgressTest::AddRows();
        // Covers the levels the cases below set, up to the 5 that kHighLevel asks for.
        AddLevelRow(1, 100, 1);
        AddLevelRow(2, 100, 1);
        AddLevelRow(3, 100, 1);
        AddLevelRow(4, 100, 1);
        AddLevelRow(5, 100, 1);
        // One perk of each kind, of group 1.
        AddPerkRow(1, "UnlockCraft", kPiece, 1).P2 = kAxe;
        // The arguments are the id, the kind that selects the behaviour class, its first
        // parameter, the price in points and the group. The row comes back by reference, so
        // further fields can be set on it directly.
        AddPerkRow(2, "PackSize", 2, 1);
        AddPerkRow(3, "StorageSize", 5, 1);
        AddPerkRow(4, "Weight", 10, 1);
        AddPerkRow(5, "Shoujiwang", 1, 1);
        AddPerkRow(6, "UnlockSkill", static_cast<int32_t>(ESkillID::Mining), 1);
        AddPerkRow(7, "Atk", 5, 1);
        AddPerkRow(8, "Def", 3, 1);
        AddPerkRow(9, "CritRate", 5, 1);
        AddPerkRow(10, "CritDamageRate", 50, 1);
        AddPerkRow(11, "Empty", 0, 1);
        // The unlock rules, of group 2.
        AddPerkRow(kAtkPerk, "Atk", 4, 1, 2);
        AddPerkRow(kNeedsAtk, "Def", 1, 1, 2).ReqPerkId = kAtkPerk;
        // 99 has no row, so this prerequisite can't be met and has no name to show.
        AddPerkRow(kNeedsUnknown, "Def", 1, 1, 2).ReqPerkId = 99;
        AddPerkRow(kCostly, "Def", 1, 3, 2);
        {
            // The price of 2 matters although a video unlocks this perk: PlayerPerkCanUnlock still
            // compares it with the points.
            DataPlayerPerk& ad = AddPerkRow(kAdPerk, "Atk", 6, 2, 3);
            ad.OnlyAD = true;
        }
        AddPerkRow(kTwice, "Atk", 1, 1, 2).UseNum = 2;
        // The class name is written out in full and resolves to no type, which makes the failed
        // lookup reachable.
        AddPerkRow(kNoClass, "Game.Tidewend.PlayerPerk_Missing", 1, 1, 2);
        AddPerkRow(kNegativeReq, "Def", 1, 1, 2).ReqPerkId = -1;
        {
            // Both requirements are set so that a player who meets neither shows which one is
            // tested first.
            DataPlayerPerk& high = AddPerkRow(kHighLevel, "Def", 1, 1, 2);
            high.ReqLv = 5;
            high.ReqPerkId = kAtkPerk;
        }
    }

    void WatchPerks() {
        Watch(world.Events().OnPlayerPerkChanged, "perk");
        world.Events().OnPlayerPerkUnlock.Subscribe(
            Skerrow::Delegate<void(PlayerPerkState*)>([this](PlayerPerkState* rState) {
                // The count is read while the event runs, so an entry such as "unlock 21 1" also
                // shows that the use was counted before the announcement.
                log.push_back(tw::Format("unlock {0} {1}", rState->PerkId, rState->UseNum));
            }));
        WatchTips();
    }

    // RecvPlayerPerkState makes a state for a perk that has none, so this helper can ask about an
    // untouched perk and get 0. Tests that expect an empty PlayerPerkList must not call it first.
    int32_t UseNum(int32_t nPerkId) { return Player().RecvPlayerPerkState(nPerkId)->UseNum; }
};

TEST_F(MPlayerPerkTest, EachPerkKindAppliesItsEffectOnceAndCountsTheUse) {
    struct Case {
        int32_t perk;
        std::function<void(MPlayer&)> check;
    };
    // Expected values are the default plus the row's parameter: attack 10 + 5, defence 2 + 3,
    // pocket 4 + 2 slots. The two crit kinds take percent, so 5 becomes 0.05 and 50 becomes 0.5.
    const Case cases[] = {
        {1,
         [](MPlayer& p) {
             EXPECT_EQ(p.UnlockCraftItems, (std::vector<int32_t>{kPiece, kAxe}));
         }},
        {2,
         [](MPlayer& p) {
             EXPECT_EQ(p.PlayerPerkProp->PackSize, 2);
             EXPECT_EQ(p.PocketSlotList.size(), 6u);
         }},
        {3, [](MPlayer& p) { EXPECT_EQ(p.Properties->StorageSize, 25); }},
        {4, [](MPlayer& p) { EXPECT_FLOAT_EQ(p.Properties->Weight, 60.0f); }},
        {5,
         [](MPlayer& p) {
             EXPECT_EQ(p.PlayerPerkProp->Shoujiwang, 1);
             EXPECT_EQ(p.Properties->Shoujiwang, 3 + 1);
         }},
        {6,
         [](MPlayer& p) {
             EXPECT_EQ(p.SkillList, (std::vector<int32_t>{100003}));
             EXPECT_TRUE(p.IsSkillUnlock(static_cast<int32_t>(ESkillID::Mining)));
             EXPECT_FALSE(p.IsSkillUnlock(static_cast<int32_t>(ESkillID::Fishing)));
         }},
        {7, [](MPlayer& p) { EXPECT_EQ(p.Properties->Atk, 15); }},
        {8, [](MPlayer& p) { EXPECT_EQ(p.Properties->Def, 5); }},
        {9,
         [](MPlayer& p) {
             EXPECT_FLOAT_EQ(p.PlayerPerkProp->CritRate, 0.05f);
             EXPECT_FLOAT_EQ(p.Properties->CritRate, 0.05f);
         }},
        {10, [](MPlayer& p) { EXPECT_FLOAT_EQ(p.PlayerPerkProp->CritDamageRate, 0.5f); }},
        {11, [](MPlayer& p) { EXPECT_EQ(p.PlayerPerkProp->Atk, 0); }},
    };
    // The watches hang on the world's events, not on the player, so they keep working across the
    // restarts in the loop.
    WatchPerks();
    Watch(world.Events().OnPlayerPropertiesChanged, "props");
    Watch(world.Events().OnCraftItemUnlock, "craft");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perk);
        Restart();
        MPlayer& player = Player();
        log.clear();
        // Applies the perk directly: the player has no points here, and none are asked for.
        player.DoReflectUse(PerkRow(c.perk));
        c.check(player);
        EXPECT_EQ(UseNum(c.perk), 1);
        EXPECT_TRUE(player.PlayerPerkIsCompleted(c.perk));
        // The property kinds refresh the properties; recipes and skills do not, and the
        // recipes come without a tip.
        const bool property = c.perk >= 2 && c.perk <= 10 && c.perk != 6;
        CallLog expected;
        if (c.perk == 1)
            expected = {"craft 40002 False", "craft 30003 False"};
        if (property)
            expected.push_back("props");
        // The unlock event comes last, after the effect and the property refresh, so a listener
        // finds the perk fully applied. The empty kind has no effect, yet it is counted and
        // announced too.
        expected.push_back(tw::Format("unlock {0} 1", c.perk));
        EXPECT_EQ(log, expected);
        EXPECT_EQ(capture.Count(tw::LogLevel::Error), 0);
    }
}

TEST_F(MPlayerPerkTest, WithoutARowEveryKindButEmptyReportsItsErrorAndChangesNothing) {
    MPlayer& player = Player();
    WatchTips();
    const char* kinds[] = {"UnlockCraft", "PackSize", "StorageSize", "Weight",   "Shoujiwang",
                           "UnlockSkill", "Atk",      "Def",         "CritRate", "CritDamageRate"};
    // The behaviours are created by class name, the way a row's kind finds them, and called
    // without a row. A kind that needs parameters must then leave the use count at 0, or the perk
    // would look bought without any effect.
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        const std::string name = std::string("PlayerPerk_") + kind;
        const tw::TypeInfo* type = tw::TypeRegistry::Get().ResolveSubclass(
            "Game.Tidewend." + name, tw::TypeOf<PlayerPerkBehavior>());
        ASSERT_NE(type, nullptr);
        // New hands over a raw pointer, so the smart pointer takes ownership before the cast can
        // fail an assertion.
        std::unique_ptr<tw::Reflected> made(type->New());
        auto* behavior = dynamic_cast<PlayerPerkBehavior*>(made.get());
        ASSERT_NE(behavior, nullptr);
        PlayerPerkState state{1, 0};
        log.clear();
        capture.Clear();
        behavior->DoUse(nullptr, &state);
        const std::string error = name + ".DoUnlock  无效参数！！";
        EXPECT_EQ(state.UseNum, 0);
        // The same text is shown to the player as a tip and written to the log as an error.
        EXPECT_EQ(log, (CallLog{"tip " + error}));
        EXPECT_TRUE(capture.Contains(tw::LogLevel::Error, error));
    }
    EXPECT_EQ(player.PlayerPerkProp->Atk, 0);
    EXPECT_TRUE(player.SkillList.empty());

    // The empty kind reads no parameters, so a missing row is no error for it and the use is
    // counted.
    const tw::TypeInfo* empty = tw::TypeRegistry::Get().ResolveSubclass(
        "Game.Tidewend.PlayerPerk_Empty", tw::TypeOf<PlayerPerkBehavior>());
    ASSERT_NE(empty, nullptr);
    std::unique_ptr<tw::Reflected> made(empty->New());
    PlayerPerkState state{11, 0};
    dynamic_cast<PlayerPerkBehavior*>(made.get())->DoUse(nullptr, &state);
    EXPECT_EQ(state.UseNum, 1);
}

// Each case sets up a player and names the tips the request must give. A refusal leaves points and
// completion as they were, and a success gives no tip. For kHighLevel at level 4 only the level is
// reported although its prerequisite is missing as well, so the level is tested first. For the
// prerequisite without a row two tips appear: one from testing perk 99 for completion, then the
// refusal, which shows the bare id for lack of a name.
TEST_F(MPlayerPerkTest, TheUnlockRequestAppliesTheFirstMatchingRule) {
    struct Case {
        const char* name;
        int32_t level;
        int32_t points;
        std::vector<int32_t> completed;
        int32_t perk;
        CallLog tips;
        int32_t pointsAfter;
        bool completeAfter;
    };
    const Case cases[] = {
        {"no row", 1, 5, {}, 99, {"tip 技能[Id:99]未配置！！"}, 5, false},
        {"level before prerequisite",
         4,
         5,
         {},
         kHighLevel,
         {"tip 技能【技能29】需要角色到达[5]级才能解锁。"},
         5,
         false},
        {"prerequisite",
         1,
         5,
         {},
         kNeedsAtk,
         {"tip 解锁技能【技能22】需要先解锁[技能21]"},
         5,
         false},
        {"prerequisite without a row",
         1,
         5,
         {},
         kNeedsUnknown,
         {"tip 技能[Id:99]未配置！！", "tip 解锁技能【技能23】需要先解锁[99]"},
         5,
         false},
        {"repeat", 1, 5, {kAtkPerk}, kAtkPerk, {"tip 技能[技能21]不能重复解锁"}, 5, true},
        {"points", 1, 1, {kAtkPerk}, kNeedsAtk, {}, 0, true},
        {"too few points",
         1,
         2,
         {},
         kCostly,
         {"tip 技能点不足，解锁[技能24]技能需要3技能点"},
         2,
         false},
        // The request tests only prerequisites above 0.
        {"negative prerequisite", 1, 1, {}, kNegativeReq, {}, 0, true},
    };
    WatchTips();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        MPlayer& player = Player();
        player.SetPlayerLevel(c.level);
        player.SetPlayerPerk(c.points);
        for (int32_t id : c.completed)
            player.RecvPlayerPerkState(id)->UseNum = 1;
        log.clear();
        player.PlayerPerkUnlock(c.perk);
        EXPECT_EQ(log, c.tips);
        EXPECT_EQ(player.PlayerPerk(), c.pointsAfter);
        if (c.perk != 99) {
            EXPECT_EQ(UseNum(c.perk) > 0, c.completeAfter);
        }
    }
}

// The points event precedes the unlock event, so a listener to the first sees the points already
// spent. The price of 1 leaves 2 of 3 points, and attack rises from 10 to 14.
TEST_F(MPlayerPerkTest, AnUnlockWithPointsSpendsThemThenAppliesThePerk) {
    MPlayer& player = Player();
    player.SetPlayerPerk(3);
    WatchPerks();
    log.clear();
    player.PlayerPerkUnlock(kAtkPerk);
    EXPECT_EQ(log, (CallLog{"perk", "unlock 21 1"}));
    EXPECT_EQ(player.PlayerPerk(), 2);
    EXPECT_EQ(player.Properties->Atk, 14);
    EXPECT_TRUE(player.IsDirty());
}

TEST_F(MPlayerPerkTest, APerkOfSeveralUsesIsBoughtAgainUntilComplete) {
    MPlayer& player = Player();
    player.SetPlayerPerk(5);
    WatchTips();
    log.clear();
    // The row allows two uses: the first two calls each cost 1 point and add 1 attack, and the
    // third is refused as a repeat, leaving 3 points and attack 12.
    for (int i = 0; i < 3; ++i)
        player.PlayerPerkUnlock(kTwice);
    EXPECT_EQ(UseNum(kTwice), 2);
    EXPECT_EQ(player.PlayerPerk(), 3);
    EXPECT_EQ(player.Properties->Atk, 12);
    EXPECT_EQ(log, (CallLog{"tip 技能[技能26]不能重复解锁"}));
}

// An unknown id counts as not completed and not available, and the completion test reports it both
// as a tip and as an error.
TEST_F(MPlayerPerkTest, ACompletionTestWithoutARowIsReportedAsAnError) {
    MPlayer& player = Player();
    WatchTips();
    log.clear();
    EXPECT_FALSE(player.PlayerPerkIsCompleted(99));
    EXPECT_TRUE(capture.Contains(tw::LogLevel::Error, "技能[Id:99]未配置！！"));
    EXPECT_EQ(log, (CallLog{"tip 技能[Id:99]未配置！！"}));
    EXPECT_FALSE(player.PlayerPerkCanNextUnlock(99));
}

TEST_F(MPlayerPerkTest, NextUnlockIgnoresPointsOfAdPerksAndUnlockDoesNot) {
    struct Case {
        int32_t perk;
        int32_t level;
        int32_t points;
        std::vector<int32_t> completed;
        bool next;
        bool unlock;
    };
    // The ad perk costs 2: with no points it is offered as a next unlock but fails the plain test,
    // and with 2 it passes both. For other perks a lack of points fails both. The last case
    // differs from the unlock request, which accepts the same perk with 1 point because it skips
    // prerequisites below 0.
    const Case cases[] = {
        {kAdPerk, 1, 0, {}, true, false},
        {kAdPerk, 1, 2, {}, true, true},
        {kAtkPerk, 1, 0, {}, false, false},
        {kAtkPerk, 1, 1, {}, true, true},
        {kAtkPerk, 1, 1, {kAtkPerk}, false, false},
        {kNeedsAtk, 1, 1, {}, false, false},
        {kNeedsAtk, 1, 1, {kAtkPerk}, true, true},
        {kHighLevel, 4, 1, {kAtkPerk}, false, false},
        {kHighLevel, 5, 1, {kAtkPerk}, true, true},
        // Any prerequisite id but 0 counts here.
        {kNegativeReq, 1, 1, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perk);
        Restart();
        MPlayer& player = Player();
        player.SetPlayerLevel(c.level);
        player.SetPlayerPerk(c.points);
        for (int32_t id : c.completed)
            player.RecvPlayerPerkState(id)->UseNum = 1;
        EXPECT_EQ(player.PlayerPerkCanNextUnlock(c.perk), c.next);
        EXPECT_EQ(player.PlayerPerkCanUnlock(c.perk), c.unlock);
    }
}

TEST_F(MPlayerPerkTest, TheRedDotIgnoresAdPerks) {
    MPlayer& player = Player();
    // Nothing but the ad perk can be unlocked without points.
    EXPECT_TRUE(player.PlayerPerkCanNextUnlock(kAdPerk));
    EXPECT_FALSE(player.PlayerPerkNewFlag());
    // One point is enough for an ordinary perk of price 1, such as kAtkPerk, and that turns the
    // flag on.
    player.SetPlayerPerk(1);
    EXPECT_TRUE(player.PlayerPerkNewFlag());
}

TEST_F(MPlayerPerkTest, AnAdPerkIsUnlockedByAWatchedVideoWithoutSpendingPoints) {
    struct Case {
        const char* name;
        std::shared_ptr<IAd> impl;
        bool applied;
        CallLog tips;
        std::vector<std::string> errors;
    };
    auto watched = std::make_shared<DummyAd>();
    auto skipped = std::make_shared<DummyAd>();
    // The two providers differ only in this flag, which makes the second report a video that was
    // not watched to the end.
    skipped->VAdIsFinish = false;
    const Case cases[] = {
        {"watched", watched, true, {}, {}},
        {"skipped", skipped, false, {}, {"只有观看完广告才能获得奖励!"}},
        {"no ads", std::make_shared<NoneAd>(), false, {"tip 暂无广告"}, {}},
        {"no provider", nullptr, false, {}, {}},
    };
    WatchTips();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        mAd->Impl = c.impl;
        MPlayer& player = Player();
        // The 2 points would cover the perk's price, so finding 2 afterwards shows that the video
        // path takes none, whatever the outcome.
        player.SetPlayerPerk(2);
        log.clear();
        capture.Clear();
        player.PlayerPerkUnlock(kAdPerk);
        EXPECT_EQ(UseNum(kAdPerk) == 1, c.applied);
        EXPECT_EQ(player.PlayerPerk(), 2);
        // The perk adds 6 to the default attack of 10, and only a finished video applies it. With
        // no provider at all the request ends without tip or error.
        EXPECT_EQ(player.Properties->Atk, c.applied ? 16 : 10);
        EXPECT_EQ(log, c.tips);
        EXPECT_EQ(Errors(), c.errors);
    }
}

TEST_F(MPlayerPerkTest, TheVideoAnswerComesLaterAndTestsCompletionAgain) {
    auto deferred = std::make_shared<DeferredAd>();
    mAd->Impl = deferred;
    MPlayer& player = Player();
    // Neither request is refused, because the perk stays incomplete until an answer arrives. Two
    // videos are thus pending for a perk that may be used once, which is why completion must be
    // tested again on each answer.
    player.PlayerPerkUnlock(kAdPerk);
    player.PlayerPerkUnlock(kAdPerk);
    ASSERT_EQ(deferred->Pending.size(), 2u);
    EXPECT_EQ(deferred->Events,
              (std::vector<std::string>{"VAd 解锁技能 - 技能25", "VAd 解锁技能 - 技能25"}));
    EXPECT_FALSE(player.PlayerPerkIsCompleted(kAdPerk));

    // The flag is raised and then cleared by a frame, so that finding it set later can only come
    // from the answer.
    player.SetDirty();
    Frame(1.0);
    EXPECT_FALSE(player.IsDirty());
    deferred->Finish(true);
    EXPECT_TRUE(player.PlayerPerkIsCompleted(kAdPerk));
    EXPECT_TRUE(player.IsDirty());
    // The second answer finds the perk complete and changes nothing.
    deferred->Finish(true);
    EXPECT_EQ(UseNum(kAdPerk), 1);
    EXPECT_EQ(player.Properties->Atk, 16);
}

TEST_F(MPlayerPerkTest, AnAnswerForAModuleThatIsGoneIsDropped) {
    auto deferred = std::make_shared<DeferredAd>();
    mAd->Impl = deferred;
    Player().PlayerPerkUnlock(kAdPerk);
    // The pending answer belongs to the old player. It must neither touch the new one nor log an
    // error.
    Restart();
    capture.Clear();
    deferred->Finish(true);
    EXPECT_FALSE(Player().PlayerPerkIsCompleted(kAdPerk));
    EXPECT_EQ(capture.Count(tw::LogLevel::Error), 0);
}

TEST_F(MPlayerPerkTest, APerkWhoseClassIsMissingCostsNothingAndIsReported) {
    auto deferred = std::make_shared<DeferredAd>();
    mAd->Impl = deferred;
    MPlayer& player = Player();
    player.SetPlayerPerk(5);
    WatchPerks();
    log.clear();
    capture.Clear();
    player.PlayerPerkUnlock(kNoClass);
    const std::string error = "找不到Game.Tidewend.PlayerPerk_Missing类型";
    EXPECT_EQ(log, (CallLog{"tip " + error}));
    EXPECT_TRUE(capture.Contains(tw::LogLevel::Error, error));
    // The class is looked up before anything is paid, so the 5 points remain, and no state is made
    // that could later count as a use.
    EXPECT_EQ(player.PlayerPerk(), 5);
    EXPECT_TRUE(player.PlayerPerkList.empty());

    // The same for an ad-only perk: no video is asked for.
    PerkRow(kNoClass).OnlyAD = true;
    log.clear();
    player.PlayerPerkUnlock(kNoClass);
    EXPECT_EQ(log, (CallLog{"tip " + error}));
    EXPECT_TRUE(deferred->Pending.empty());

    // Applied directly, it reports the same and makes no state.
    log.clear();
    player.DoReflectUse(PerkRow(kNoClass));
    EXPECT_EQ(log, (CallLog{"tip " + error}));
    EXPECT_TRUE(player.PlayerPerkList.empty());
}

TEST_F(MPlayerPerkTest, AddingASkillTwiceKeepsOneEntry) {
    // The list keeps the order in which skills were first added and ignores an id it already
    // holds.
    MPlayer& player = Player();
    player.AddSkill(100001);
    player.AddSkill(100001);
    player.AddSkill(100005);
    EXPECT_EQ(player.SkillList, (std::vector<int32_t>{100001, 100005}));
}

}  // namespace
}  // namespace Game::Tidewend
