/*
 * Drives the perk panel through its real template and pointer events, and checks the texts and
 * buttons it shows. Perk and level rows go into the world's data tables, the panel is copied onto
 * the canvas, and each test taps badges and reads back the panel's parts. Player state is changed
 * either directly, followed by Refresh, or through the panel's own buttons. Frames are run between
 * steps so that the panel has settled before the next tap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLocator.h"
#include "game/data/DataPlayerLevel.h"
#include "game/data/DataPlayerPerk.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/panels/UIPlayerPerk.h"
#include "tests/game/ui/PanelTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

constexpr int32_t kLevel5 = 1;    // group 1: needs level 5 and 1 point
constexpr int32_t kNeedsOne = 2;  // group 1: needs perk 1 and 3 points
constexpr int32_t kAdOnly = 3;    // group 2: three videos
constexpr int32_t kTwice = 4;     // group 2: 1 point, taken twice

// Two perk groups of two perks each, the panel copied from its template onto the canvas
// and shown; a provider whose videos end when the test says.
class UIPlayerPerkTest : public AdPanelTest {
  protected:
    void AddRows() override {
        AdPanelTest::AddRows();
        // Levels 1 to 6 have rows, so the highest level used by the tests, 5, still has one after
        // it.
        for (int32_t level = 1; level <= 6; ++level)
            world.Data().PlayerLevelTable.push_back(DataPlayerLevel{level, 100, 1});
        Perk(kLevel5, 1, 1).ReqLv = 5;
        Perk(kNeedsOne, 1, 3).ReqPerkId = kLevel5;
        // The reference points into the table's vector and holds only until the next Perk call,
        // which may move the rows. Both fields are therefore set before kTwice is added.
        DataPlayerPerk& ad = Perk(kAdOnly, 2, 0);
        ad.OnlyAD = true;
        ad.UseNum = 3;
        Perk(kTwice, 2, 1).UseNum = 2;
    }
    // Adds a row that can be taken once from level 1 and returns it, so that a caller overrides
    // just what differs. Name and description carry the id, which lets the expected texts be built
    // from the id alone.
    DataPlayerPerk& Perk(int32_t nId, int32_t nType, int32_t nReqPerkNum) {
        DataPlayerPerk row;
        row.Id = nId;
        row.Type = nType;
        row.Name = "技能" + std::to_string(nId);
        row.Desc = "说明" + std::to_string(nId);
        row.BehaviorClass = "Game.Tidewend.PlayerPerk_Atk";
        row.P0 = 1;
        row.ReqPerkNum = nReqPerkNum;
        row.ReqLv = 1;
        row.UseNum = 1;
        world.Data().PlayerPerkTable.push_back(row);
        return world.Data().PlayerPerkTable.back();
    }
    void SetUp() override {
        AdPanelTest::SetUp();
        // One point is enough for kLevel5 or one use of kTwice, and two short of the three that
        // kNeedsOne asks for.
        Player().SetPlayerPerk(1);
        tw::GameObject* go = tw::Instantiate(TemplateLibrary::Get(UIPlayerPerk::kTemplateName),
                                             canvas->GetTransform());
        ASSERT_NE(go, nullptr);
        panel = go->GetComponent<UIPlayerPerk>();
        ASSERT_NE(panel, nullptr);
        Frame(0.5);
    }
    // The index follows the order of the panel's rows. at() throws when the row is missing, but
    // the cast to the list type is unchecked.
    UIPlayerPerkList* Group(size_t i) {
        return static_cast<UIPlayerPerkList*>(panel->List.ContentList().at(i).Get());
    }
    // Searches the badges of every group, so callers need not know which row holds a perk. An
    // unknown id records a failure and gives null, which the state checks would dereference, so
    // pass only ids added in AddRows.
    UIPlayerPerkItem* Badge(int32_t nPerkId) {
        for (const auto& group : panel->List.ContentList())
            for (const auto& badge :
                 static_cast<UIPlayerPerkList*>(group.Get())->List.ContentList())
                if (badge.Get()->Data->Id == nPerkId)
                    return static_cast<UIPlayerPerkItem*>(badge.Get());
        ADD_FAILURE() << "no badge for perk " << nPerkId;
        return nullptr;
    }
    // Taps the badge and confirms that the panel took the choice. A failed assertion leaves this
    // helper only; the calling test carries on.
    void Choose(int32_t nPerkId) {
        Tap(Badge(nPerkId));
        ASSERT_NE(panel->SelectData(), nullptr);
        ASSERT_EQ(panel->SelectData()->Id, nPerkId);
    }
    static std::string Text(const tw::Ref<tw::ui::Text>& rText) { return rText.Get()->GetText(); }
    template <class T>
    static bool Shown(const tw::Ref<T>& rPart) {
        // A part may be a game object or a component on one; the component is asked through its
        // object.
        if constexpr (std::is_same_v<T, tw::GameObject>)
            return rPart.Get()->ActiveSelf();
        else
            return rPart.Get()->GetGameObject()->ActiveSelf();
    }

    UIPlayerPerk* panel = nullptr;
};

TEST_F(UIPlayerPerkTest, OneRowPerGroupAndNothingChosenAtFirst) {
    ASSERT_EQ(panel->List.ContentList().size(), 2u);
    EXPECT_EQ(Group(0)->List.ContentList().size(), 2u);
    EXPECT_EQ(Group(1)->List.ContentList().size(), 2u);
    EXPECT_EQ(Text(panel->PerkNum), "可用技能点：1");
    EXPECT_FALSE(Shown(panel->SelectPanel));
    EXPECT_FALSE(Shown(panel->BtnUnlock));
    // Badge states: 2 needs perk 1, 1 needs level 5; the ad perk and the cheap one are next.
    using S = UIPlayerPerkItem::EState;
    EXPECT_EQ(Badge(kLevel5)->State(), S::Locked);
    EXPECT_EQ(Badge(kNeedsOne)->State(), S::Locked);
    EXPECT_EQ(Badge(kAdOnly)->State(), S::CanNextUnlock);
    EXPECT_EQ(Badge(kTwice)->State(), S::CanNextUnlock);
    EXPECT_EQ(Badge(kTwice)->BG.Get()->GetColor(), Badge(kTwice)->ColorCanNextUnlock);
}

TEST_F(UIPlayerPerkTest, TheChosenPerksTexts) {
    struct Case {
        const char* name;
        int32_t perk;
        int32_t level;
        std::string reqLv, reqDesc, reqPerk;
        bool unlock, adFlag;
    };
    // The player keeps one point throughout, as no case unlocks anything. At level 4 kLevel5 shows
    // its level in red because 4 < 5, while its price of 1 is met; at level 5 both are met and the
    // button appears. kNeedsOne fails on points, 1 of 3, and on the missing perk 1. The ad perk
    // shows its button with the ad flag and a video count in place of a price.
    const Case cases[] = {
        {"level 4 is below 5", kLevel5, 4, "等级：<color=red>5</color>",
         "解锁需要技能点：<color=#cfffbfff>1</color>", "", false, false},
        {"level 5 meets it", kLevel5, 5, "等级：<color=#cfffbfff>5</color>",
         "解锁需要技能点：<color=#cfffbfff>1</color>", "", true, false},
        {"points short and prerequisite missing", kNeedsOne, 5, "等级：<color=#cfffbfff>1</color>",
         "解锁需要技能点：<color=red>3</color>", "解锁：<color=red>技能1</color>", false, false},
        {"ad-only, three times", kAdOnly, 1, "等级：<color=#cfffbfff>1</color>",
         "可观看广告次数：(0/3)", "", true, true},
        {"taken twice shows its count", kTwice, 1, "等级：<color=#cfffbfff>1</color>",
         "解锁需要技能点：<color=#cfffbfff>1</color>\n(0/2)", "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player().SetPlayerLevel(c.level);
        // The level was set on the player directly, so the panel is refreshed by hand before the
        // badge is tapped.
        panel->Refresh();
        Frame(0.5);
        Choose(c.perk);
        EXPECT_TRUE(Shown(panel->SelectPanel));
        // Compares pointers: the large badge must show the very row that is chosen, not an equal
        // copy.
        EXPECT_EQ(panel->SelectPerk.Get()->Data, panel->SelectData());
        EXPECT_EQ(Text(panel->Desc), "说明" + std::to_string(c.perk));
        EXPECT_EQ(Text(panel->ReqLv), c.reqLv);
        EXPECT_EQ(Text(panel->ReqDesc), c.reqDesc);
        EXPECT_EQ(Text(panel->ReqPerk), c.reqPerk);
        EXPECT_EQ(Shown(panel->BtnUnlock), c.unlock);
        EXPECT_EQ(Shown(panel->BtnUnlockAdFlag), c.adFlag);
        // The click went through the panel, not the group's own selection.
        for (size_t g = 0; g < 2; ++g)
            EXPECT_EQ(Group(g)->List.CurSelect(), nullptr);
    }
}

TEST_F(UIPlayerPerkTest, APointsVideoAddsTwoAndLeavesTheChosenTextsUntilTheNextChoice) {
    Player().SetPlayerLevel(5);
    panel->Refresh();
    Frame(0.5);
    Choose(kNeedsOne);
    ASSERT_EQ(Text(panel->ReqDesc), "解锁需要技能点：<color=red>3</color>");
    Tap(panel->BtnDoAdRecv.Get());
    // A video that ends without success pays nothing, so the point count stays at 1.
    provider->Finish(false);
    EXPECT_EQ(Player().PlayerPerk(), 1);
    Tap(panel->BtnDoAdRecv.Get());
    ASSERT_EQ(provider->Events.back(), "VAd 技能解锁界面");
    provider->Finish(true);
    // 1 + 2 = 3, exactly the price of kNeedsOne, so the text below would turn from red to green if
    // it were rebuilt now.
    EXPECT_EQ(Player().PlayerPerk(), 3);
    EXPECT_EQ(Text(panel->PerkNum), "可用技能点：3");
    EXPECT_EQ(Text(panel->ReqDesc), "解锁需要技能点：<color=red>3</color>");
    Frame(0.5);
    // Tapping the same perk again rebuilds its texts, and the price of 3 now counts as met.
    Choose(kNeedsOne);
    EXPECT_EQ(Text(panel->ReqDesc), "解锁需要技能点：<color=#cfffbfff>3</color>");
}

TEST_F(UIPlayerPerkTest, UnlockingSpendsAndRefreshesTheChoice) {
    Choose(kTwice);
    Tap(panel->BtnUnlock.Get());
    // The price of 1 takes the only point. One use of two is then spent, but 0 points no longer
    // cover the second, so the price turns red and the button goes although a use is left.
    EXPECT_EQ(Player().PlayerPerk(), 0);
    EXPECT_EQ(Player().RecvPlayerPerkState(kTwice)->UseNum, 1);
    EXPECT_EQ(Text(panel->PerkNum), "可用技能点：0");
    EXPECT_EQ(Text(panel->ReqDesc), "解锁需要技能点：<color=red>1</color>\n(1/2)");
    EXPECT_FALSE(Shown(panel->BtnUnlock));
    ASSERT_NE(panel->SelectData(), nullptr);
}

TEST_F(UIPlayerPerkTest, HidingForgetsTheChoiceAndShowingStartsWithoutOne) {
    // The second round proves that a panel which has been hidden and shown can still take a choice
    // and forget it again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Choose(kTwice);
        panel->GetGameObject()->SetActive(false);
        // Checked while still hidden, so it is the hiding that clears the choice. No frame runs
        // before the checks after showing either, so the empty state must be there at once.
        EXPECT_EQ(panel->SelectData(), nullptr);
        panel->GetGameObject()->SetActive(true);
        EXPECT_EQ(panel->SelectData(), nullptr);
        EXPECT_FALSE(Shown(panel->SelectPanel));
        EXPECT_FALSE(Shown(panel->BtnUnlock));
        Frame(0.5);
    }
}

}  // namespace
}  // namespace Game::Tidewend
