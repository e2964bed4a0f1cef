/*
 * Casts a fishing pole, lets game time pass and checks what a pull brings in and what the
 * interface hears. Chance is scripted: a test queues units in random before the cast, because
 * landing takes the wait and then the window from that queue. The fixtures build on each other,
 * from a pool-made pole thrown by CastAlone to one held by the player and worked through attacks.
 * Events and sounds end up in the shared log, which is cleared just before the part a test wants
 * to judge. Times are counted from the landing, not from the cast, since the flight takes time of
 * its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "game/data/PoleRecvItemSetting.h"
#include "game/hub/IGuide.h"
#include "game/tools/HoldItemPole.h"
#include "game/tools/IBPole.h"
#include "game/ui/GameGuide.h"
#include "game/world/ShipControl.h"
#include "tests/game/tools/ToolTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Vector3;

// Fish come in ones; the wait is drawn in [0, 10] and the window in [0, 4], so a draw of
// 0.4 waits 4 s and one of 0.5 opens the window for 2 s.
class PoleTest : public ToolTest {
  protected:
    // Sets the catch table and fishing rate before spawning the player, then runs one frame with
    // the player standing on the deck. The tests below count on these bounds giving exactly one
    // fish for an undoubled catch.
    void SetUp() override {
        ToolTest::SetUp();
        auto catches = std::make_shared<PoleRecvItemSetting>();
        ItemGenerator fish;
        fish.Probability = 1;
        fish.Id = kFish;
        fish.MinCount = 1;
        fish.MaxCount = 2;
        catches->RecvItems = {fish};
        catches->RecvItemSpaceMinTime = 0.0f;
        catches->RecvItemSpaceMaxTime = 10.0f;
        catches->RecvItemMinTime = 0.0f;
        catches->RecvItemMaxTime = 4.0f;
        world.Setting().PoleRecvItems = catches;
        world.Setting().FishingRate = 0.5f;
        Watch(world.Events().OnPlayerPoleRecvItem, "bite");
        Spawn();
        Ground("Deck", "Default", 0.0f, 0.0f, 1.0f, {4.0f, 1.0f, 4.0f});
        PlaceOn(0.0f, 1.0f, 0.0f);
        Frame(kFrame);
    }
    // The pool's pole, alone, cast ahead from 1 m over the sea until it lands; the game time
    // of the landing.
    HoldItemPole& CastAlone() {
        pole = map->TAlloc<HoldItemPole>(ToolTemplates::kPole);
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_NE(pole, nullptr);
        pole->OnSpawn();
        pole->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
        // Cleared before the throw, not after the landing, so that the "bite False" raised by the
        // landing stays in the log for the tests that look for it.
        log.clear();
        pole->StartDrop({0.0f, 0.0f, 1.0f});
        // The cap of 100 frames turns a float that never lands into a failed expectation instead
        // of an endless loop.
        for (int i = 0; i < 100 && !pole->IsDropingEnd(); ++i)
            Frame(kFrame);
        EXPECT_TRUE(pole->IsDropingEnd());
        landed = tw::Time::GameTimeAsDouble();
        return *pole;
    }
    int Count(const std::string& rEntry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), rEntry));
    }
    // What the interface heard of the bites.
    CallLog Bites() const {
        CallLog out;
        for (const std::string& entry : log) {
            // rfind with position 0 matches at the very start or not at all, so this is a prefix
            // test that passes over tips and sounds.
            if (entry.rfind("bite ", 0) == 0)
                out.push_back(entry);
        }
        return out;
    }

    tw::ScriptedRandom random;
    HoldItemPole* pole = nullptr;
    double landed = 0.0;
};

struct PullCase {
    const char* name;
    double after;  // seconds after landing
    int32_t fish;
    // Whether RecvItem still holds the drawn fish after the pull. The fish is drawn before the
    // window opens, so a pull that comes too early leaves it there, while a catch empties it.
    bool stillDrawn;
};

void PrintTo(const PullCase& rCase, std::ostream* rOut) {
    *rOut << rCase.name;
}

class PoleTimingTest : public PoleTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(PoleTimingTest, APullCatchesOnlyInsideTheBiteWindow) {
    const PullCase& c = GetParam();
    // Waits 4 s and stays open for 2 s, so the window runs from 4 s to 6 s after landing: the pull
    // at 5 s is inside it, the one at 3 s comes a second early.
    random.PushUnits({0.4f, 0.5f});
    HoldItemPole& p = CastAlone();
    RunUntil(landed + c.after);
    p.DoRecv();
    EXPECT_EQ(Player().GetItemCount(kFish, false), c.fish);
    EXPECT_EQ(p.RecvItem().has_value(), c.stillDrawn);
    EXPECT_TRUE(p.IsRecving());
    EXPECT_FALSE(p.IsDropingEnd());
}

INSTANTIATE_TEST_SUITE_P(Timing, PoleTimingTest,
                         ::testing::Values(PullCase{"FiveSecondsAfterLanding", 5.0, 1, false},
                                           PullCase{"ThreeSecondsAfterLanding", 3.0, 0, true}),
                         [](const auto& rInfo) { return std::string(rInfo.param.name); });

struct DoubleCase {
    const char* name;
    bool skill;
    float draw;
    int32_t fish;
    // Units left in the queue after the pull. Wait and window use two of the three, so 1 means
    // that no draw was made for doubling.
    size_t undrawn;
};

void PrintTo(const DoubleCase& rCase, std::ostream* rOut) {
    *rOut << rCase.name;
}

class PoleDoubleTest : public PoleTest, public ::testing::WithParamInterface<DoubleCase> {};

TEST_P(PoleDoubleTest, TheSkillDoublesACatchWhenTheDrawIsWithinTheFishingRate) {
    const DoubleCase& c = GetParam();
    if (c.skill)
        Player().AddSkill(HoldItemPole::kDoubleCatchSkill);
    // No wait and a window of 2 s, which puts the pull at 1 s inside it. The third unit is held
    // against the fishing rate of 0.5: 0.3 is within it and gives 2 fish, 0.7 is not and gives 1.
    random.PushUnits({0.0f, 0.5f, c.draw});
    HoldItemPole& p = CastAlone();
    RunUntil(landed + 1.0);
    ASSERT_TRUE(p.CanRecvItem());
    p.DoRecv();
    EXPECT_EQ(Player().GetItemCount(kFish, false), c.fish);
    EXPECT_EQ(random.PendingUnits(), c.undrawn) << "the skill draw only with the skill";
}

INSTANTIATE_TEST_SUITE_P(Doubles, PoleDoubleTest,
                         ::testing::Values(DoubleCase{"SkillAndALowDraw", true, 0.3f, 2, 0},
                                           DoubleCase{"SkillAndAHighDraw", true, 0.7f, 1, 0},
                                           DoubleCase{"NoSkill", false, 0.3f, 1, 1}),
                         [](const auto& rInfo) { return std::string(rInfo.param.name); });

TEST_F(PoleTest, TheInterfaceSeesEachWindowOpenAndClose) {
    // Landing draws a wait of 1 s and a window of 2 s; unanswered, the next cycle waits 2 s
    // and opens for 2 s, and that one is answered.
    random.PushUnits({0.1f, 0.5f, 0.2f, 0.5f});
    HoldItemPole& p = CastAlone();
    EXPECT_EQ(Bites(), (CallLog{"bite False"})) << "landing starts a cycle";
    log.clear();
    // The first window runs from 1 s to 3 s, so at 3.5 s both of its events are in. The second
    // opens at 3 + 2 = 5 s and closes at 7 s, so the pull at 5.7 s falls inside it.
    RunUntil(landed + 3.5);
    EXPECT_EQ(Bites(), (CallLog{"bite True", "bite False"})) << "opened, then closed unanswered";
    log.clear();
    RunUntil(landed + 5.7);
    EXPECT_EQ(Bites(), (CallLog{"bite True"}));
    log.clear();
    p.DoRecv();
    EXPECT_EQ(Bites(), (CallLog{"bite False"})) << "the catch taken";
    EXPECT_EQ(Player().GetItemCount(kFish, false), 1);
    log.clear();
    // Stopping reports a closed window even though the catch has just closed it, so a listener
    // must cope with False twice in a row.
    p.StopDrop();
    EXPECT_EQ(Bites(), (CallLog{"bite False"})) << "stopped";
}

TEST_F(PoleTest, AFullPackTakesNothingAndClosesTheWindow) {
    // Rope in each empty slot of both lists leaves the fish no slot to go to.
    for (ItemSlotList* list : {&Player().QuickSlotList, &Player().PocketSlotList}) {
        for (const auto& s : *list) {
            if (s->IsEmpty())
                s->Fill(kRope, 5);
        }
    }
    Watch(world.Events().OnTips, "tip");
    random.PushUnits({0.0f, 0.5f});
    HoldItemPole& p = CastAlone();
    RunUntil(landed + 1.0);
    ASSERT_TRUE(p.CanRecvItem());
    p.DoRecv();
    EXPECT_EQ(Player().GetItemCount(kFish, false), 0);
    EXPECT_EQ(Count("tip 背包空间不足!!!"), 1);
    // The failed pull still uses up the bite: the window shuts and the drawn fish is dropped, so
    // making room afterwards does not bring it back.
    EXPECT_FALSE(p.CanRecvItem());
    EXPECT_FALSE(p.RecvItem().has_value());
}

TEST_F(PoleTest, AFloatPulledInRightWhereItStartedIsBackAtOnceEvenWhilePaused) {
    tw::GameObject* object = tw::GameObject::Create("Pole");
    auto* bare = object->AddComponent<HoldItemPole>();
    // Without speed the float lands on the spot where it started, so the reel-in has a distance of
    // 0 to cover. Dividing by that distance would give NaN, which the checks below look for.
    bare->DropStartSpeed = Vector3::Zero();
    bare->StartDrop({0.0f, 0.0f, 1.0f});
    bare->Step(0.1f, 0.0f);
    ASSERT_TRUE(bare->IsDropingEnd());
    bare->DoRecv();
    ASSERT_TRUE(bare->IsRecving());
    // A frame of length 0 moves nothing, so the float has to count as back by its position alone.
    bare->Step(0.0f, 0.0f);
    EXPECT_FALSE(std::isnan(bare->WorldPosition().y));
    EXPECT_TRUE(bare->CanRecv());
}

TEST_F(PoleTest, TheFloatBobsBetweenFourAndAHalfBelowAndOneAndAHalfAboveWhileAFishBites) {
    // A window of 4 s at once, then a wait of 10 s.
    random.PushUnits({0.0f, 1.0f, 1.0f, 0.0f});
    HoldItemPole& p = CastAlone();
    float low = 1e9f;
    float high = -1e9f;
    const double until = landed + 3.5;
    while (tw::Time::GameTimeAsDouble() < until) {
        // Finer steps than kFrame, so that some sample falls close enough to each turning point
        // for the 0.01 tolerance. The range from -4.5 to 1.5 is a swing of 3 around a centre 1.5
        // below the float's own position.
        Frame(0.02);
        ASSERT_TRUE(p.CanRecvItem());
        const float y = p.MovePoint->GetPosition().y - p.WorldPosition().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_NEAR(low, -4.5f, 0.01f);
    EXPECT_NEAR(high, 1.5f, 0.01f);
    // Closed, it rests on the water.
    RunUntil(landed + 4.5);
    ASSERT_FALSE(p.CanRecvItem());
    EXPECT_FLOAT_EQ(p.MovePoint->GetPosition().y, p.WorldPosition().y);
}

// The player holding the pole through its behaviour.
class IBPoleTest : public PoleTest {
  protected:
    // Takes the pole in hand, lets 1.5 s pass, and then looks up the behaviour and its pole
    // object. The log is cleared last, so the counts in the tests start at the first attack.
    void SetUp() override {
        PoleTest::SetUp();
        slot = &Take(kTestPole);
        RunUntil(tw::Time::GameTimeAsDouble() + 1.5);
        behaviour = Behaviour<IBPole>(*slot);
        ASSERT_NE(behaviour, nullptr);
        hand = behaviour->HItemObject.Get();
        ASSERT_NE(hand, nullptr);
        log.clear();
    }
    void UntilLanded() {
        for (int i = 0; i < 100 && !hand->IsDropingEnd(); ++i)
            Frame(kFrame);
        // A failure here leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(hand->IsDropingEnd());
    }

    ItemSlot* slot = nullptr;
    IBPole* behaviour = nullptr;
    HoldItemPole* hand = nullptr;
};

TEST_F(IBPoleTest, ACastLandsAPullReelsInAndTheReelPutsTheFloatBackInTheHand) {
    // No wait and a window of 4 s, so the second attack, a little over 1 s after the landing,
    // still meets the bite.
    random.PushUnits({0.0f, 1.0f});
    world.Setting().PE_UsePole = 2;
    const int32_t exp = Player().PlayerExp();
    player->OnAttack();
    Frame(kFrame);
    EXPECT_EQ(StateName(), "AnimPoleDrop");
    EXPECT_EQ(Count("sfx PoleDrop"), 1);
    UntilLanded();
    EXPECT_EQ(Count("sfx PoleDropEnd"), 1);
    // Landing itself reports a closed window; even a wait of 0 needs a further frame before it
    // opens.
    Frame(kFrame);
    ASSERT_TRUE(hand->CanRecvItem());

    RunUntil(tw::Time::GameTimeAsDouble() + 1.1);
    player->OnAttack();
    Frame(kFrame);
    EXPECT_EQ(Player().GetItemCount(kFish, false), 1);
    EXPECT_EQ(StateName(), "AnimHookRecv");
    EXPECT_EQ(Count("sfx PoleRecv"), 1);
    EXPECT_TRUE(hand->IsRecving());
    for (int i = 0; i < 60 && !hand->CanRecv(); ++i)
        Frame(kFrame);
    EXPECT_TRUE(hand->CanRecv());
    EXPECT_FALSE(behaviour->WaitRecv()) << "the reel's event was handled";
    // One cast with its pull pays the 2 points once, not once for each attack.
    EXPECT_EQ(Player().PlayerExp(), exp + 2);
    EXPECT_FALSE(hand->RepoNode->GetGameObject()->ActiveSelf());
}

TEST_F(IBPoleTest, ACastWhileTheFloatFliesStartsANewFlight) {
    player->OnAttack();
    for (int i = 0; i < 4; ++i)
        Frame(kFrame);
    ASSERT_TRUE(hand->IsDroping());
    const Vector3 far = hand->WorldPosition();
    // Past the cool-down, still in the air.
    RunUntil(tw::Time::GameTimeAsDouble() + 0.7);
    ASSERT_TRUE(hand->IsDroping());
    player->OnAttack();
    for (int i = 0; i < 3; ++i)
        Frame(kFrame);
    EXPECT_TRUE(hand->IsDroping());
    // The mark is where the first flight was after four frames. A flight restarted from the hand
    // has had at most three frames, so it may not be more than 1 unit beyond that.
    EXPECT_LT(hand->WorldPosition().z, far.z + 1.0f) << "flying again from the hand";
    EXPECT_EQ(Count("sfx PoleDrop"), 2);
}

TEST_F(IBPoleTest, PutAwayMidBiteThePoleComesBackInTheHandWithNoWindow) {
    random.PushUnits({0.0f, 1.0f});
    player->OnAttack();
    UntilLanded();
    Frame(kFrame);
    ASSERT_TRUE(hand->CanRecvItem());
    log.clear();
    Player().DoClearHoldItem();
    EXPECT_NE(std::find(log.begin(), log.end(), "bite False"), log.end()) << "the tip goes";
    Player().DoSelectItem(slot);
    // Looked up afresh, because the pointers from SetUp belong to the pole that was put away.
    HoldItemPole* again = Behaviour<IBPole>(*slot)->HItemObject.Get();
    ASSERT_NE(again, nullptr);
    log.clear();
    Frame(kFrame);
    EXPECT_TRUE(again->CanRecv());
    EXPECT_FALSE(again->IsDropingEnd());
    // The old window would have had most of its 4 s left, so this shows that the bite does not
    // carry over to the pole taken out again.
    EXPECT_EQ(std::find(log.begin(), log.end(), "bite True"), log.end());
}

// A finished tutorial, so that the wind moves the ship.
class FinishedGuide final : public IGuide {
  public:
    static IGuide* Get() {
        static FinishedGuide guide;
        return &guide;
    }
    bool IsStart() const override { return false; }
    bool IsAllCompleted() const override { return true; }
    void Update() override {}
};

TEST_F(IBPoleTest, AboardTheLandedFloatKeepsItsPlaceBesideTheMovingShip) {
    tw::GameObject* shipObject = tw::GameObject::Create("Ship");
    tw::GameObject* root = tw::GameObject::Create("BuildingRoot", shipObject->GetTransform());
    // Its capsule well below the deck, out of the player's way.
    auto* body = shipObject->AddComponent<tw::CharacterController>();
    body->SetCenter({0.0f, -4.0f, 0.0f});
    body->SetRadius(0.3f);
    body->SetHeight(1.0f);
    auto* ship = shipObject->AddComponent<ShipControl>();
    ship->BuildingRoot = tw::Ref<tw::Transform>(root->GetTransform());
    Ground("Piece", "ShipBuilding", 0.0f, 0.0f, 2.0f, {10.0f, 1.0f, 10.0f}, root->GetTransform());
    PlaceOn(0.0f, 2.0f, 0.0f);
    // Holds the ship still during boarding and casting, so that the offset is measured before any
    // movement.
    World().ShipStop = true;
    Frame(kFrame);
    ASSERT_TRUE(player->InShip());
    ASSERT_EQ(World().CShip.Get(), ship);
    // The longest wait, 10 s, puts off the first bite.
    random.PushUnits({1.0f, 1.0f});
    player->OnAttack();
    UntilLanded();
    const Vector3 offset = hand->WorldPosition() - shipObject->GetTransform()->GetPosition();
    const Vector3 from = shipObject->GetTransform()->GetPosition();
    IGuide::SetFactory(&FinishedGuide::Get);
    World().ShipStop = false;
    for (int i = 0; i < 20; ++i)
        Frame(kFrame);
    // Put back before the next ASSERT, which would leave the test on failure and pass the replaced
    // guide on to later tests.
    IGuide::SetFactory(&GameGuide::InstanceGuide);
    const Vector3 moved = shipObject->GetTransform()->GetPosition() - from;
    ASSERT_GT(moved.Magnitude(), 1.0f) << "the wind moved the ship";
    const Vector3 now = hand->WorldPosition() - shipObject->GetTransform()->GetPosition();
    // Compared relative to the ship: a float left behind would be off by the distance moved, more
    // than 1 unit against a tolerance of 0.15. Height is not compared.
    EXPECT_NEAR(now.x, offset.x, 0.15f);
    EXPECT_NEAR(now.z, offset.z, 0.15f);
}

}  // namespace
}  // namespace Game::Tidewend::Testing
