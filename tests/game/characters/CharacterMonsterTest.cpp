/*
 * Drives monsters frame by frame through a scripted world and checks what they target, where they
 * walk, when they strike and what halts them. A test spawns a monster, places the player by
 * position, queues the random draws that the next decisions will consume, steps the clock, and
 * then reads the monster's state. Draws must be queued before the frame that uses them, and
 * several tests check afterwards that none were missing or left over. The clock, random source,
 * settings, log and player come from the shared fixture, so expected times count from the frames
 * already stepped. A frame here lasts 0.25 s, which is why expected times are multiples of a
 * quarter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "framework/core/Delegate.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/sound/IAudio.h"
#include "game/world/MonsterGeneratorBase.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

// Failed rows show their names, not their bytes.
template <class C>
requires requires(const C& c) {
    c.name;
}
// gtest finds this by argument-dependent lookup, so it has to sit in the same namespace as the
// case structs. The constraint keeps it away from types without a name member, which gtest then
// prints in its own way.
void PrintTo(const C& c, std::ostream* os) {
    *os << c.name;
}

// Tolerance for coordinates that have passed through sines, cosines or rotations and so cannot be
// compared exactly.
constexpr float kEpsilon = 1e-4f;

// A sound entry that notes where it was played.
class RecordingAudio : public IAudio {
  public:
    // One entry per call, in call order. Play writes the time alone, such as "0.25"; PlayAtPoint
    // adds the place, such as "0.25 at 2,3", and leaves out the height.
    std::vector<std::string> Plays;
    tw::AudioClip* Clip() override { return nullptr; }
    void Play() override { Plays.push_back(tw::Format("{0}", tw::Time::GameTime())); }
    void PlayAtPoint(const tw::Vector3& rPosition) override {
        Plays.push_back(
            tw::Format("{0} at {1},{2}", tw::Time::GameTime(), rPosition.x, rPosition.z));
    }
};

// Helpers for putting a monster on the ground and following it from one AI tick to the next. AI
// ticks are rarer than frames, so tests of decisions step to a tick and not by a fixed number of
// frames.
class CharacterMonsterTest : public CreatureTest {
  protected:
    // A monster standing on the floor at (x, z); AllowNavMesh off unless asked.
    CharacterMonster* Standing(const std::string& rTemplate, float x, float z, EAttackMode eMode,
                               bool bNavMesh = false) {
        // The spawn height depends on the template, so a monster of another size also starts at
        // its own standing height.
        CharacterMonster* monster =
            SpawnMonster(rTemplate, {x, StandingHeight(rTemplate), z}, eMode);
        monster->AllowNavMesh = bNavMesh;
        monster->SetAnimatorParam("MoveSpeed", 0.0f);
        // Let it settle on the floor before the first tick.
        Step();
        // One frame has passed by now, so a monster from this helper starts its test at 0.25 s.
        return monster;
    }
    tw::Vector3 PositionOf(const tw::Component* rComponent) const {
        return rComponent->GetTransform()->GetPosition();
    }
    // Steps until the next tick has run; whether one ran within nFrames.
    bool StepToNextTick(const CharacterMonster* rMonster, int nFrames = 8) {
        // Copied before stepping, because the tick overwrites it. Stepping stops right after the
        // frame in which the value changed, so the caller sees the outcome of that one tick before
        // another can alter it.
        const float last = rMonster->LastAITickTime();
        return StepUntil([&] { return rMonster->LastAITickTime() != last; }, nFrames);
    }
    std::string StateOf(const CharacterMonster* rMonster) const {
        return rMonster->GetAnimator()->GetCurrentStateInfo().name;
    }
};

struct FleeCase {
    const char* name;
    // The draw behind the turn: the degrees are draw - 10.
    uint32_t draw;
    // Where it runs to from the centre of its wander circle.
    float x;
    float z;
};

class CharacterMonsterFleeTest : public CharacterMonsterTest,
                                 public ::testing::WithParamInterface<FleeCase> {};

// The player stands on the +x side, so straight away is -x. The hit gives the crab a target, the
// next tick turns that target into a flight point and drops it, and wandering resumes after
// arrival.
TEST_P(CharacterMonsterFleeTest, ATimidMonsterHitRunsOnceToTheFarSideThenWanders) {
    const FleeCase& c = GetParam();
    CharacterMonster* crab = Standing("Monster_Crab", 0.0f, 0.0f, EAttackMode::None);
    const tw::Vector3 centre = crab->RandomMoveCenterPosition();
    PlacePlayer(centre + tw::Vector3(3.0f, 0.0f, 0.0f));
    // The target is set by the hit itself, with no tick in between, which the assertion below
    // relies on.
    crab->GetComponent<DestructibleComponent>()->OnAttackHit(*player, int32_t{5});
    ASSERT_EQ(crab->Target(), player);

    random->PushUInt(c.draw);
    ASSERT_TRUE(StepToNextTick(crab));
    EXPECT_EQ(crab->Target(), nullptr);
    // A point has been chosen in this very tick, so no search may still be pending; a pending one
    // would replace the flight point with a wander point.
    EXPECT_FALSE(crab->SearchTargetPosition());
    EXPECT_NEAR(crab->TargetPosition().x, centre.x + c.x, kEpsilon);
    EXPECT_NEAR(crab->TargetPosition().z, centre.z + c.z, kEpsilon);
    // Set onto the floor: its top plus the authored offset.
    EXPECT_NEAR(crab->TargetPosition().y, 0.2f, 1e-3f);

    // It flees once: it gets there, stands, and only then draws a wander point.
    const tw::Vector3 fleeTo = crab->TargetPosition();
    ASSERT_TRUE(StepUntil([&] { return crab->AIStateEnd(); }, 20));
    // Arrival is judged with some slack, so the crab may stop short of the exact point.
    EXPECT_LE(Planar(PositionOf(crab), fleeTo), 0.8f);
    // The queue is empty during the flight, so an early wander draw would show up here as a
    // missing one.
    EXPECT_EQ(random->Missing(), 0);
    // Wander angles count from +z towards +x, so 90 gives (2, 0) on a circle of radius 2, the
    // point expected below.
    random->PushUInt(90);
    ASSERT_TRUE(StepUntil([&] { return !(crab->TargetPosition() == fleeTo); }, 20));
    EXPECT_NEAR(crab->TargetPosition().x, centre.x + 2.0f, kEpsilon);
    EXPECT_NEAR(crab->TargetPosition().z, centre.z, kEpsilon);
    EXPECT_EQ(random->PendingUInts(), 0u);
    EXPECT_EQ(random->Missing(), 0);
}

// The flight point lies 2 from the centre, turned by draw - 10 degrees. Draw 0 turns by -10: x =
// -2 cos 10 = -1.969616 and z = -2 sin 10 = -0.347296. Draw 19 turns by 9 to the other side: x =
// -2 cos 9 = -1.975377 and z = 2 sin 9 = 0.312869.
INSTANTIATE_TEST_SUITE_P(Turns, CharacterMonsterFleeTest,
                         ::testing::Values(FleeCase{"TenDegreesOneWay", 0, -1.969616f, -0.347296f},
                                           FleeCase{"StraightAway", 10, -2.0f, 0.0f},
                                           FleeCase{"NineDegreesTheOtherWay", 19, -1.975377f,
                                                    0.312869f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Distances for giving up are measured from where the fight began, not from the wolf. The steps go
// through following, turning back, resuming, and at last forgetting, and each depends on where the
// one before left the wolf.
TEST_F(CharacterMonsterTest, AnActiveChaseEndsTwelveFromItsStartAndForgetsOnlyBackNearIt) {
    CharacterMonster* wolf = Standing("Monster_Wolf", 0.0f, 0.0f, EAttackMode::Active);
    PlacePlayer(PositionOf(wolf) + tw::Vector3(4.0f, 0.0f, 0.0f));
    ASSERT_TRUE(StepToNextTick(wolf));
    ASSERT_EQ(wolf->Target(), player);
    // Taken by value once the target is set; the later placements and limits are all measured from
    // this point.
    const tw::Vector3 start = wolf->AttackedSelfPosition();
    const float backDistance = setting.CharacterSpawnHightAlignDistance;
    const auto awayFromStart = [&](float fDistance) {
        PlacePlayer(start + tw::Vector3(fDistance, 0.0f, 0.0f));
    };
    // Measured in three dimensions, unlike the Planar checks, so a difference in height counts
    // against the reach.
    const auto inReach = [&] {
        return tw::Vector3::Distance(PositionOf(wolf), PositionOf(player)) <= wolf->AttackDistance;
    };

    // Just inside the track range: it follows all the way.
    awayFromStart(11.9f);
    ASSERT_TRUE(StepUntil(inReach, 40));
    EXPECT_EQ(wolf->Target(), player);
    EXPECT_GT(tw::Vector3::Distance(PositionOf(wolf), start), backDistance);

    // At the track range it heads back to where the fight began, still holding the target.
    awayFromStart(12.0f);
    ASSERT_TRUE(StepToNextTick(wolf));
    // Turning back changes the destination and not the target. That held target is what lets the
    // chase resume in the next step without a new hit or search.
    EXPECT_NEAR(Planar(wolf->TargetPosition(), start), 0.0f, kEpsilon);
    EXPECT_EQ(wolf->Target(), player);
    // The player comes back before it got there: the chase goes on.
    awayFromStart(11.9f);
    ASSERT_TRUE(StepToNextTick(wolf));
    EXPECT_EQ(wolf->Target(), player);
    EXPECT_NEAR(Planar(wolf->TargetPosition(), PositionOf(player)), 0.0f, kEpsilon);

    // Gone for good: it walks back and forgets once near the start.
    ASSERT_TRUE(StepUntil(inReach, 40));
    awayFromStart(30.0f);
    ASSERT_TRUE(StepToNextTick(wolf));
    EXPECT_EQ(wolf->Target(), player);
    // The wolf must still be outside the forgetting distance here. Otherwise the target could be
    // dropped at once, and the wait below would not show that it walks back first.
    EXPECT_GT(tw::Vector3::Distance(PositionOf(wolf), start), backDistance);
    ASSERT_TRUE(StepUntil([&] { return wolf->Target() == nullptr; }, 40));
    EXPECT_LE(tw::Vector3::Distance(PositionOf(wolf), start), backDistance);
}

// The player stays in reach throughout, so the pause between strikes alone decides when the next
// one is ordered.
TEST_F(CharacterMonsterTest, StrikesComeStrictlyMoreThanAttackSpaceTimeApart) {
    CharacterMonster* wolf = Standing("Monster_Wolf", 0.0f, 0.0f, EAttackMode::Active);
    PlacePlayer(PositionOf(wolf) + tw::Vector3(1.0f, 0.0f, 0.0f));
    std::vector<float> hits;
    wolf->SubscribeAnimEvent(Character::AnimEventHandler([&](const std::string& rEvent) {
        if (rEvent == "HitTarget")
            hits.push_back(tw::Time::GameTime());
    }));
    // One draw per strike that lands; three are expected before 8 s, and the last check confirms
    // that all were used.
    random->PushUnits({1.0f, 1.0f, 1.0f});
    // Until 8 s: the strike orders at 2.5, 5 and 7.5 s (4.5 - 2.5 is not more than 2), each
    // landing 0.4 s into the attack, at the next frame's animation step.
    while (tw::Time::GameTime() < 8.0f)
        Step();
    // Each hit is noted one frame after its order: 2.5 becomes 2.75, 5 becomes 5.25 and 7.5
    // becomes 7.75. Quarters are exact in a float, so plain equality works.
    EXPECT_EQ(hits, (std::vector<float>{2.75f, 5.25f, 7.75f}));
    // With a draw of 1 a strike costs 10 health, so three of them take 100 down to 70.
    EXPECT_EQ(player->GetHealth(), 70);
    EXPECT_EQ(random->PendingUnits(), 0u);
}

struct ReachCase {
    const char* name;
    // The player's distance when the attack animation reaches "HitTarget".
    float distance;
    bool hurts;
};

class CharacterMonsterReachTest : public CharacterMonsterTest,
                                  public ::testing::WithParamInterface<ReachCase> {};

// Reach is judged again when the animation event fires, not just when the attack is ordered. The
// player is therefore in reach at the order and moved in the one frame before the event.
TEST_P(CharacterMonsterReachTest, TheStrikeLandsOnlyOnHitTargetAndWithinReach) {
    const ReachCase& c = GetParam();
    CharacterMonster* wolf = Standing("Monster_Wolf", 0.0f, 0.0f, EAttackMode::Active);
    // Overrides the template's reach, so that the distances in the table stand in a known relation
    // to the limit.
    wolf->AttackDistance = 1.5f;
    const tw::Vector3 at = PositionOf(wolf);
    PlacePlayer(at + tw::Vector3(1.0f, 0.0f, 0.0f));
    random->PushUnit(1.0f);
    // The first strike is ordered in the frame that brings the clock to 2.5 s; one more frame
    // would already land it.
    while (tw::Time::GameTime() < 2.5f)
        Step();
    ASSERT_EQ(StateOf(wolf), "Attack");
    // Ordered, not yet landed.
    EXPECT_EQ(player->GetHealth(), 100);
    PlacePlayer(PositionOf(wolf) + tw::Vector3(c.distance, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(player->GetHealth(), c.hurts ? 90 : 100);
    // The draw belongs to the landing. A strike that misses takes none, so its queued value stays
    // behind.
    EXPECT_EQ(random->PendingUnits(), c.hurts ? 0u : 1u);
}

// The middle row equals the reach of 1.5 and must still hurt, so the limit is inclusive; 1.75 lies
// just outside it.
INSTANTIATE_TEST_SUITE_P(Distances, CharacterMonsterReachTest,
                         ::testing::Values(ReachCase{"StillInReach", 1.0f, true},
                                           ReachCase{"AtTheEdgeOfReach", 1.5f, true},
                                           ReachCase{"SteppedOutOfReach", 1.75f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WanderCase {
    const char* name;
    // The raw draw, used as an angle from +z towards +x: on a radius of 3, x = 3 sin and z = 3
    // cos. For 359 that gives x = -0.052357 and z = 2.999543.
    uint32_t degrees;
    float x;
    float z;
};

class CharacterMonsterWanderTest : public CharacterMonsterTest,
                                   public ::testing::WithParamInterface<WanderCase> {};

TEST_P(CharacterMonsterWanderTest, WalksToTheSpawnersCircleAndStandsLongerThanStandTime) {
    const WanderCase& c = GetParam();
    tw::GameObject* spawner = tw::GameObject::Create("Spawner");
    // Away from the origin, so a crab that circled the world's origin or ignored its spawner would
    // miss the expected points.
    spawner->GetTransform()->SetPosition({5.0f, 0.0f, 5.0f});
    auto* generator = spawner->AddComponent<MonsterGeneratorBase>();
    // The table is worked out for a radius of 3, so another default must stop the test here and
    // not fail in the coordinates.
    ASSERT_EQ(generator->Radius, 3.0f);
    // Spawned directly and not through Standing, which steps a frame: the generator has to be in
    // place before the crab first runs.
    CharacterMonster* crab = SpawnMonster(
        "Monster_Crab", {5.0f, StandingHeight("Monster_Crab"), 5.0f}, EAttackMode::None);
    crab->AllowNavMesh = false;
    crab->Generator = generator;
    const tw::Vector3 centre = generator->GeneratorPosition();

    random->PushUInt(c.degrees);
    ASSERT_TRUE(StepToNextTick(crab));
    const tw::Vector3 first = crab->TargetPosition();
    EXPECT_NEAR(first.x - centre.x, c.x, kEpsilon);
    EXPECT_NEAR(first.z - centre.z, c.z, kEpsilon);
    EXPECT_NEAR(Planar(first, centre), 3.0f, kEpsilon);

    ASSERT_TRUE(StepUntil([&] { return crab->AIStateEnd(); }, 20));
    const float arrived = crab->AIStateEndTime();
    random->PushUInt(180);
    ASSERT_TRUE(StepUntil([&] { return !(crab->TargetPosition() == first); }, 40));
    // Stepping stopped in the frame where the point changed, so the last tick is the one that
    // picked it.
    const float picked = crab->LastAITickTime();
    // More than StandTime: the tick that sees it over sets the search, the next one picks.
    EXPECT_GT(picked - arrived, crab->StandTime + CharacterMonster::kAITickInterval);
    // The first tick after StandTime comes at most one interval late, and the pick follows one
    // interval after that tick. The wait therefore lies above StandTime plus one interval and at
    // or below StandTime plus two.
    EXPECT_LE(picked - arrived, crab->StandTime + 2.0f * CharacterMonster::kAITickInterval);
    EXPECT_NEAR(Planar(crab->TargetPosition(), centre), 3.0f, kEpsilon);
    EXPECT_EQ(random->Missing(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, CharacterMonsterWanderTest,
    ::testing::Values(WanderCase{"North", 0, 0.0f, 3.0f}, WanderCase{"East", 90, 3.0f, 0.0f},
                      WanderCase{"ADegreeShortOfATurn", 359, -0.052357f, 2.999543f}),
    [](const auto& info) { return std::string(info.param.name); });

// The order and its failure fall in different frames: the tick starts the walk, and the frame
// after it finds no usable path and ends the state without moving the crab.
TEST_F(CharacterMonsterTest, AWalkWithoutAValidPathEndsAtOnce) {
    // No navigation mesh at all: every path is invalid.
    CharacterMonster* crab = Standing("Monster_Crab", 0.0f, 0.0f, EAttackMode::None, true);
    const tw::Vector3 before = PositionOf(crab);
    random->PushUInt(0);
    ASSERT_TRUE(StepToNextTick(crab));
    EXPECT_EQ(crab->AIState(), EMonsterAIState::MoveToPosition);
    EXPECT_FALSE(crab->AIStateEnd());
    const float ordered = tw::Time::GameTime();
    Step();
    EXPECT_TRUE(crab->AIStateEnd());
    // The end time is that of the failing frame, exactly one frame after the order, so standing
    // starts counting from there.
    EXPECT_EQ(crab->AIStateEndTime(), ordered + static_cast<float>(kFrame));
    EXPECT_EQ(crab->MoveDirection(), tw::Vector3::Zero());
    EXPECT_NEAR(Planar(PositionOf(crab), before), 0.0f, kEpsilon);
}

// The player and the attacker stand in different directions, +x and +z, so that facing and damage
// can be told apart.
TEST_F(CharacterMonsterTest, APassiveMonsterFacesThePlayerButStrikesItsAttacker) {
    CharacterMonster* boar = Standing("Monster_Boar", 0.0f, 0.0f, EAttackMode::Passive);
    tw::GameObject* hunter = tw::GameObject::Create("Hunter");
    hunter->GetTransform()->SetPosition(PositionOf(boar) + tw::Vector3(0.0f, 0.0f, 1.0f));
    auto* attacker = hunter->AddComponent<DestructibleObjectComponent>();
    attacker->Properties->HP = 50;
    attacker->SetHealth(50);
    // It wanders on the spot: the hunter stays in reach.
    boar->DefaultRandomMoveDistance = 0.0f;
    PlacePlayer(PositionOf(boar) + tw::Vector3(3.0f, 0.0f, 0.0f));
    // The player, within the alert range, is not its business until someone hits it.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(StepToNextTick(boar));
    EXPECT_EQ(boar->Target(), nullptr);

    boar->GetComponent<DestructibleComponent>()->OnAttackHit(*attacker, int32_t{1});
    // The hit alone sets the target, even though the player was in view during all the ticks
    // before.
    EXPECT_EQ(boar->Target(), attacker);
    random->PushUnit(1.0f);
    ASSERT_TRUE(StepUntil([&] { return StateOf(boar) == "Attack"; }, 20));
    const tw::Vector3 facing = boar->GetTransform()->Forward();
    // Forward along +x points at the player; the hunter, who takes the damage below, is along +z.
    EXPECT_NEAR(facing.x, 1.0f, kEpsilon);
    Step();
    // One strike of 10 from 50. The player's full health shows that the facing did not decide who
    // was hurt.
    EXPECT_EQ(attacker->GetHealth(), 40);
    EXPECT_EQ(player->GetHealth(), 100);
}

// The player's distance is set on either side of the scorpion's reach: closer makes it retreat and
// keep its target, farther makes it let go and stand.
TEST_F(CharacterMonsterTest, AMonsterThatKeepsItsDistanceBacksOffThenLetsGo) {
    CharacterMonster* scorpion =
        Standing("Monster_Scorpion", 0.0f, 0.0f, EAttackMode::PassiveFarAway);
    auto sound = std::make_shared<RecordingAudio>();
    scorpion->MoveFarSfx = sound;
    const tw::Vector3 at = PositionOf(scorpion);
    PlacePlayer(at + tw::Vector3(1.0f, 0.0f, 0.0f));
    auto* self = scorpion->GetComponent<DestructibleComponent>();
    self->OnAttackHit(*player, int32_t{1});
    ASSERT_TRUE(StepToNextTick(scorpion));
    // Closer than its reach: one reach straight away from the attacker.
    EXPECT_NEAR(scorpion->TargetPosition().x, at.x - scorpion->AttackDistance, kEpsilon);
    EXPECT_NEAR(scorpion->TargetPosition().z, at.z, kEpsilon);
    EXPECT_EQ(scorpion->Target(), player);

    PlacePlayer(PositionOf(scorpion) + tw::Vector3(scorpion->AttackDistance + 1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(StepToNextTick(scorpion));
    EXPECT_EQ(scorpion->Target(), nullptr);
    EXPECT_EQ(scorpion->AIState(), EMonsterAIState::Stand);

    // Its sound at most once per MoveFarSfxInterval.
    Step();
    self->OnAttackHit(*player, int32_t{1});
    Step(4);
    self->OnAttackHit(*player, int32_t{1});
    Step(4);
    self->OnAttackHit(*player, int32_t{1});
    // Four hits in all: one before the first tick, then three spaced by four frames, which is one
    // second. Two of them fall inside the interval after a played sound and stay silent.
    ASSERT_EQ(sound->Plays.size(), 2u);
    // Only the leading time is compared, so the check holds whether the sound was played plainly
    // or at a point.
    EXPECT_EQ(sound->Plays[0].substr(0, 4), "0.25");
}

// A row names a state and says which parts of the frame still run in it: sinking, AI ticks, and
// the animator's death flag.
struct ChainCase {
    const char* name;
    // Puts the monster into the state under test.
    void (*prepare)(CharacterMonster&, DestructibleComponent&);
    bool sinks;
    bool ticks;
    bool diedParameter;
};

class CharacterMonsterChainTest : public CharacterMonsterTest,
                                  public ::testing::WithParamInterface<ChainCase> {};

TEST_P(CharacterMonsterChainTest, TheFrameChainStopsWhereTheStateSays) {
    const ChainCase& c = GetParam();
    // Held in the air, so that any sinking shows.
    CharacterMonster* wolf = SpawnMonster("Monster_Wolf", {0.0f, 3.0f, 0.0f}, EAttackMode::Active);
    auto* self = wolf->GetComponent<DestructibleComponent>();
    // Within the alert range: its ticks take the player and draw nothing.
    PlacePlayer({3.0f, 2.5f, 0.0f});
    // One frame passes first, so that prepare acts on a monster already running. It leaves the
    // last tick time at zero or below, which is what makes the later "ticks" check meaningful.
    Step();
    c.prepare(*wolf, *self);
    const tw::Vector3 before = PositionOf(wolf);
    Step(3);
    EXPECT_EQ(PositionOf(wolf).y < before.y, c.sinks);
    EXPECT_EQ(wolf->LastAITickTime() > 0.0f, c.ticks);
    EXPECT_EQ(wolf->GetAnimator()->GetBool("IsDied"), c.diedParameter);
    EXPECT_EQ(random->Missing(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, CharacterMonsterChainTest,
    ::testing::Values(ChainCase{"AsleepNothingAtAll",
                                [](CharacterMonster& m, DestructibleComponent&) { m.DoSleep(); },
                                false, false, false},
                      ChainCase{"DeadHaltsWithItsDeathParameter",
                                [](CharacterMonster& m, DestructibleComponent& self) {
                                    // Set moving before it dies, so the row also covers a monster
                                    // killed in mid-walk.
                                    m.MoveToDirection({1.0f, 0.0f, 0.0f});
                                    self.SetHealth(0);
                                },
                                false, false, true},
                      ChainCase{"WakingTicksButWaitsToMove",
                                [](CharacterMonster& m, DestructibleComponent&) {
                                    // Waking starts a delay. During the three frames of the test
                                    // the AI already ticks, but the body does not sink yet.
                                    m.DoSleep();
                                    m.DoWakeUp();
                                },
                                false, true, false},
                      ChainCase{"AwakeSinksAndTicks",
                                [](CharacterMonster&, DestructibleComponent&) {}, true, true,
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

// The log is compared as a whole, so the wake-up call on a monster that is already awake must add
// no line. The texts say that the monster sleeps and that it is activated, and the dollar sign is
// a literal part of them.
TEST_F(CharacterMonsterTest, SleepAndWakeAreLoggedAndTheWakeDelayEnds) {
    CharacterMonster* wolf = SpawnMonster("Monster_Wolf", {0.0f, 3.0f, 0.0f}, EAttackMode::Active);
    Step();
    wolf->DoWakeUp();  // awake already: nothing
    wolf->DoSleep();
    EXPECT_TRUE(wolf->GetAnimator()->GetBool("Sleep"));
    Step();
    EXPECT_EQ(StateOf(wolf), "Sleep");
    wolf->DoWakeUp();
    // Two frames of 0.25 s have passed since the spawn.
    EXPECT_EQ(wolf->WakeUpStartTime(), 0.5f);
    EXPECT_FALSE(wolf->GetAnimator()->GetBool("Sleep"));
    const std::string name = wolf->GetGameObject()->GetName();
    std::vector<std::string> lines;
    for (const tw::LogEntry& e : log.Entries())
        lines.push_back(e.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"怪物【$" + name + "】:沉睡",
                                               "怪物【$" + name + "】:激活"}));
    const float y = PositionOf(wolf).y;
    // Three frames to 1.25 s: within WakeUpTime of the wake-up at 0.5 s.
    Step(3);
    EXPECT_EQ(PositionOf(wolf).y, y);
    // The fourth frame is at 1.5 s, one second after the wake-up. The delay ends there: the start
    // time goes back to -1 and sinking resumes in the same frame.
    Step();
    EXPECT_EQ(wolf->WakeUpStartTime(), -1.0f);
    EXPECT_LT(PositionOf(wolf).y, y);
}

// Spawning again must not subscribe to OnHit a second time, or one hit would be handled twice. The
// last hit shows that the single subscription still works.
TEST_F(CharacterMonsterTest, StartStepsRunOncePerLifeNotPerSpawn) {
    CharacterMonster* wolf = Standing("Monster_Wolf", 0.0f, 0.0f, EAttackMode::Active);
    auto* self = wolf->GetComponent<DestructibleComponent>();
    EXPECT_EQ(self->OnHit.Count(), 1);
    wolf->OnSpawn();
    Step();
    wolf->OnSpawn();
    Step();
    EXPECT_EQ(self->OnHit.Count(), 1);
    self->OnAttackHit(*player, int32_t{1});
    EXPECT_EQ(wolf->Target(), player);
}

// OnDied is called directly, without taking health away. The time and place come from the one
// settling frame and the spawn point (2, 3).
TEST_F(CharacterMonsterTest, DeathSpawnsItsEffectAndPlaysTheDeathSound) {
    auto sound = std::make_shared<RecordingAudio>();
    setting.Sfx.MonsterDied = sound;
    CharacterMonster* bear = Standing("Monster_Bear", 2.0f, 3.0f, EAttackMode::Passive);
    bear->OnDied();
    EXPECT_EQ(world.Effects, (std::vector<std::string>{"Effect_MonsterDeath"}));
    EXPECT_EQ(sound->Plays, (std::vector<std::string>{"0.25 at 2,3"}));
}

struct LookCase {
    const char* name;
    tw::Vector3 direction;
    bool turns;
};

class CharacterMonsterLookTest : public CharacterMonsterTest,
                                 public ::testing::WithParamInterface<LookCase> {};

TEST_P(CharacterMonsterLookTest, ALookWithoutAHorizontalPartKeepsTheFacing) {
    const LookCase& c = GetParam();
    CharacterMonster* wolf = Standing("Monster_Wolf", 0.0f, 0.0f, EAttackMode::Active);
    // Forty degrees is off every axis, so a reset to a default facing would not pass for a kept
    // one.
    const tw::Quaternion facing = tw::Quaternion::Euler(0.0f, 40.0f, 0.0f);
    wolf->GetTransform()->SetRotation(facing);
    wolf->MoveToDirection(c.direction);
    const tw::Vector3 forward = wolf->GetTransform()->Forward();
    if (c.turns) {
        EXPECT_NEAR(forward.x, 1.0f, kEpsilon);
    } else {
        const tw::Vector3 kept = facing * tw::Vector3::Forward();
        EXPECT_NEAR(forward.x, kept.x, kEpsilon);
        EXPECT_NEAR(forward.z, kept.z, kEpsilon);
    }
    // The facing drops the vertical part but the movement keeps it: (2, 0.5, 0) faces along +x and
    // still moves along about (0.97, 0.24, 0).
    EXPECT_EQ(wolf->MoveDirection(), c.direction.Normalized());
}

// A horizontal part of 1e-7 counts as none. Turning towards it would let a rounding-sized value
// choose the facing.
INSTANTIATE_TEST_SUITE_P(Directions, CharacterMonsterLookTest,
                         ::testing::Values(LookCase{"Zero", {0.0f, 0.0f, 0.0f}, false},
                                           LookCase{"StraightUp", {0.0f, 1.0f, 0.0f}, false},
                                           LookCase{"StraightDown", {0.0f, -3.0f, 0.0f}, false},
                                           LookCase{"AlmostStraightUp", {1e-7f, 1.0f, 0.0f}, false},
                                           LookCase{"Sideways", {2.0f, 0.5f, 0.0f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same rule reached through an attack: the target is 1.2 straight above, within reach but
// without a horizontal direction to turn to.
TEST_F(CharacterMonsterTest, AStrikeAtATargetStraightAboveKeepsTheFacing) {
    CharacterMonster* wolf = Standing("Monster_Wolf", 0.0f, 0.0f, EAttackMode::Active);
    const tw::Quaternion facing = tw::Quaternion::Euler(0.0f, 40.0f, 0.0f);
    wolf->GetTransform()->SetRotation(facing);
    PlacePlayer(PositionOf(wolf) + tw::Vector3(0.0f, 1.2f, 0.0f));
    random->PushUnit(1.0f);
    ASSERT_TRUE(StepUntil([&] { return StateOf(wolf) == "Attack"; }, 20));
    const tw::Vector3 forward = wolf->GetTransform()->Forward();
    const tw::Vector3 kept = facing * tw::Vector3::Forward();
    EXPECT_NEAR(forward.x, kept.x, kEpsilon);
    EXPECT_NEAR(forward.z, kept.z, kEpsilon);
}

}  // namespace
}  // namespace Game::Tidewend::Testing
