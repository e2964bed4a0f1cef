/*
 * Checks the shark's behaviour from its template through steering, charging the player, biting
 * ship pieces and swimming home to its death. The fixture spawns a copy of the template into a
 * world whose ship, wind and player the test sets directly, then steps frames and reads the
 * shark's direction, speed, target and log lines. SetAllowAttackPlayer and DoAttack choose what it
 * goes for, and the following frames carry it out. The world's SharkDrop flag shows whether the
 * shark holds the ship, so tests assert it before they check a release.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/WaterSurface.h"
#include "game/characters/CharacterShark.h"
#include "game/characters/SharkTemplate.h"
#include "game/combat/DestructibleBuildingComponent.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Vector3;

// Logged compares whole texts, so these must match the shark's log lines character for character.
// The tests count them to see how often a branch ran.
constexpr const char* kClearLog = "鲨鱼：清除目标";
constexpr const char* kBeatLog = "鲨鱼：击败玩家";
constexpr const char* kLowLifeLog = "鲨鱼：低血量回家";
constexpr const char* kBitePieceLog = "鲨鱼：攻击建筑";
constexpr const char* kChargeLog = "鲨鱼：攻击玩家";

// The creatures' world with a ship: its place, the wind and the shark's hold on it.
class SharkWorld : public CreatureWorld {
  public:
    Vector3 Ship;
    Vector3 Wind{0.0f, 0.0f, 1.0f};
    // Written by the shark through SetShipSharkDrop and read by the tests as its hold on the ship.
    bool SharkDrop = false;
    // Not owned. A test that destroys the player must set it to null before the next frame, or
    // PlayerPosition would read a deleted transform.
    tw::Transform* PlayerAt = nullptr;

    Vector3 PlayerPosition() const override {
        return PlayerAt != nullptr ? PlayerAt->GetPosition() : Vector3();
    }
    Vector3 ShipPosition() const override { return Ship; }
    Vector3 WindDirection() const override { return Wind; }
    bool ShipSharkDrop() const override { return SharkDrop; }
    void SetShipSharkDrop(bool bSharkDrop) override { SharkDrop = bSharkDrop; }
};

class CharacterSharkTest : public CreatureTest {
  protected:
    // The base set-up has to come first, since the player it provides is handed to the world right
    // after.
    void SetUp() override {
        CreatureTest::SetUp();
        sea.Player = player;
        sea.PlayerAt = player->GetTransform();
    }

    // A copy of the template at rPosition, spawned and started, 10 attack and 100 health,
    // still asleep.
    CharacterShark& Spawn(Vector3 rPosition) {
        const tw::GameObject* original = TemplateLibrary::Get(SharkTemplate::kName);
        // An EXPECT, because ASSERT macros return without a value and cannot be used in a function
        // that returns a reference.
        EXPECT_NE(original, nullptr);
        tw::GameObject* copy = tw::Instantiate(original, rPosition, tw::Quaternion::Identity());
        auto* destructible = copy->GetComponent<DestructibleMonsterComponent>();
        destructible->Properties->Atk = 10;
        // With 100 as the full health, the health values set later read directly as percentages.
        destructible->Properties->HP = 100;
        destructible->SetHealth(100);
        // Kept for Self, which may therefore be called only after Spawn.
        shark = copy->GetComponent<CharacterShark>();
        shark->OnSpawn();
        Step();
        return *shark;
    }

    // A ship piece with 1000 health and no defence at rPosition.
    DestructibleBuildingComponent& Piece(Vector3 rPosition) {
        tw::GameObject* go = tw::GameObject::Create("Piece");
        go->GetTransform()->SetPosition(rPosition);
        auto* piece = go->AddComponent<DestructibleBuildingComponent>();
        Step();
        piece->Properties->HP = 1000;
        piece->Properties->Def = 0;
        piece->SetHealth(1000);
        return *piece;
    }

    DestructibleMonsterComponent& Self() {
        return *shark->GetComponent<DestructibleMonsterComponent>();
    }

    // Counts over the entire captured log, not just since the last step, so a test that needs a
    // difference must take the count beforehand.
    int Logged(const std::string& rText) const {
        return static_cast<int>(
            std::count_if(log.Entries().begin(), log.Entries().end(),
                          [&](const tw::LogEntry& e) { return e.text == rText; }));
    }

    // Steps until the game time passes rTime.
    void StepPast(float rTime) {
        // Stops at the first frame strictly later than rTime. Tests of the charge use it to leave
        // the first 3 s, the attack spacing, behind before they switch player mode on.
        while (tw::Time::GameTime() <= rTime)
            Step();
    }

    SharkWorld sea;
    CharacterShark* shark = nullptr;
};

// Inspects the template itself without making a copy. Other tests here build on these values: 8 m
// for the charge, 3 s between bites, a fifth of health per bite, 2 m for arrival and 60 m to home.
// The jaw and fin paths are also looked up by name later.
TEST_F(CharacterSharkTest, ItsTemplateIsAnAsleepMonsterOnTheSharkLayerWithSwimAndAttack) {
    const tw::GameObject* original = TemplateLibrary::Get(SharkTemplate::kName);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->GetLayer(), tw::LayerMask::NameToLayer("MonsterShark"));
    EXPECT_EQ(original->GetTag(), "Monster");
    const auto* character = original->GetComponent<CharacterShark>();
    ASSERT_NE(character, nullptr);
    EXPECT_TRUE(character->IsSleep);
    EXPECT_FLOAT_EQ(character->MinDistance, 2.0f);
    EXPECT_FLOAT_EQ(character->AttackSpaceTime, 3.0f);
    EXPECT_FLOAT_EQ(character->PunchDistance, 8.0f);
    EXPECT_FLOAT_EQ(character->AtkPlayerHealthRate, 0.2f);
    EXPECT_FLOAT_EQ(CharacterShark::kSpawnDistance, 60.0f);
    EXPECT_NE(original->GetComponent<DestructibleMonsterComponent>(), nullptr);
    EXPECT_NE(original->GetComponent<tw::CharacterController>(), nullptr);
    const auto* animator = original->GetComponentInChildren<tw::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasState("Swim"));
    EXPECT_TRUE(animator->HasState("Attack"));
    for (const char* part :
         {"Model/Body/DorsalFin", "Model/Body/Tail", "Model/Body/Jaw", "Model/Body/Belly"})
        EXPECT_NE(original->GetTransform()->Find(part), nullptr) << part;
}

TEST_F(CharacterSharkTest, TheAttackOpensTheJawFromItsFirstFrameAndRunsAtAnimSpeed) {
    CharacterShark& s = Spawn({0.0f, 1.0f, 0.0f});
    tw::Transform* jaw = s.GetTransform()->Find("Model/Body/Jaw");
    ASSERT_NE(jaw, nullptr);
    tw::Animator* animator = s.GetAnimator();
    ASSERT_NE(animator, nullptr);
    const float closed = jaw->GetLocalEulerAngles().x;
    animator->Play("Attack");
    // An update of zero seconds applies the first key without moving time on, so the jaw must be
    // open from the very start of the clip.
    animator->Update(0.0f);
    EXPECT_GT(jaw->GetLocalEulerAngles().x, closed + 25.0f) << "open at the first frame";
    animator->SetFloat("AnimSpeed", 2.0f);
    // Half the length at speed 2 plays the whole attack, so the animator is back in Swim. At speed
    // 1 it would be halfway through.
    animator->Update(0.5f * SharkTemplate::kAttackLength);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Swim")) << "twice as fast: over";
}

struct HeadingCase {
    const char* name;
    Vector3 offset;
    Vector3 direction;
};

class SharkHeadingTest : public CharacterSharkTest,
                         public ::testing::WithParamInterface<HeadingCase> {};

// The height counts in the length but is then dropped, so a steep target gives a shorter
// direction. For (3, -12, 4) the length is 13, which leaves (3/13, 0, 4/13), a vector of length
// 5/13 instead of 1. A zero offset must give zero and not a division by zero.
TEST_P(SharkHeadingTest, DividesByTheWholeLengthAndKeepsTheHorizontalPart) {
    const HeadingCase& c = GetParam();
    CharacterShark& s = Spawn({0.0f, 1.0f, 0.0f});
    s.MoveToPosition(s.GetTransform()->GetPosition() + c.offset);
    const Vector3 d = s.MoveDirection();
    EXPECT_NEAR(d.x, c.direction.x, 1e-5f);
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_NEAR(d.z, c.direction.z, 1e-5f);
    // A zero direction has no facing to compare. For the others the direction is normalised first,
    // because it may be shorter than 1 while the facing has unit length.
    if (!(c.direction == Vector3::Zero())) {
        const Vector3 facing = s.GetTransform()->GetRotation() * Vector3::Forward();
        EXPECT_NEAR(facing.x, d.Normalized().x, 1e-4f);
        EXPECT_NEAR(facing.z, d.Normalized().z, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shark, SharkHeadingTest,
    ::testing::Values(HeadingCase{"level", {3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},
                      HeadingCase{"far_below", {3.0f, -12.0f, 4.0f}, {3.0f / 13, 0.0f, 4.0f / 13}},
                      HeadingCase{"straight_up", {0.0f, 5.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                      HeadingCase{"on_the_spot", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}),
    [](const auto& rInfo) { return std::string(rInfo.param.name); });

TEST_F(CharacterSharkTest, ChargesWithinPunchDistanceBitesATifthOfHealthAndKeepsItsCourse) {
    PlacePlayer({10.0f, 1.0f, 6.0f});
    CharacterShark& s = Spawn({10.0f, 1.0f, 0.0f});
    StepPast(3.0f);
    s.SetAllowAttackPlayer(true);
    EXPECT_FALSE(s.IsSleep);
    Step();
    EXPECT_EQ(Logged(kChargeLog), 1) << "6 m: within the punch distance";
    // The charge doubles both the swimming speed and the animation speed.
    EXPECT_FLOAT_EQ(s.MoveSpeed, 2.0f * setting.SharkMoveSpeedBase);
    EXPECT_FLOAT_EQ(s.GetAnimator()->GetFloat("AnimSpeed"), 2.0f);
    ASSERT_TRUE(StepUntil([&] { return player->GetHealth() < 100; }, 8));
    // A bite takes 0.2 of the full 100. The next one must leave 60; a fifth of the remaining 80
    // would leave 64.
    EXPECT_EQ(player->GetHealth(), 80);
    const float bite = s.LastAttackTime();
    const Vector3 course = s.MoveDirection();
    // Taken at the bite, so the check after the wait shows that no charge step ran in between.
    const int charges = Logged(kChargeLog);
    EXPECT_GE(charges, 2) << "the charge step runs every frame";
    EXPECT_FALSE(course == Vector3::Zero());

    // Until more than 3 s have passed nothing changes: it swims on past the player.
    while (tw::Time::GameTime() + kFrame <= bite + 3.0f) {
        Step();
        // Compared exactly: the course is kept as it was at the bite, not worked out again towards
        // the player.
        EXPECT_EQ(s.MoveDirection(), course);
        EXPECT_FLOAT_EQ(s.MoveSpeed, 2.0f * setting.SharkMoveSpeedBase);
    }
    EXPECT_EQ(player->GetHealth(), 80);
    EXPECT_EQ(Logged(kChargeLog), charges);
    // It turns and comes back for the next bite.
    ASSERT_TRUE(StepUntil([&] { return player->GetHealth() < 80; }, 40));
    EXPECT_EQ(player->GetHealth(), 60);
    // The gap has to be longer than 3 s; reaching it exactly is not enough.
    EXPECT_GT(s.LastAttackTime() - bite, 3.0f);
}

TEST_F(CharacterSharkTest, FarFromThePlayerItSwimsAtTheBaseSpeed) {
    PlacePlayer({10.0f, 1.0f, 30.0f});
    CharacterShark& s = Spawn({10.0f, 1.0f, 0.0f});
    StepPast(3.0f);
    s.SetAllowAttackPlayer(true);
    // A value the shark would not choose itself, so the check shows that the frame writes the base
    // speed and does not just leave it alone.
    s.MoveSpeed = 99.0f;
    Step();
    EXPECT_FLOAT_EQ(s.MoveSpeed, setting.SharkMoveSpeedBase);
    EXPECT_NEAR(s.MoveDirection().z, 1.0f, 1e-5f);
    EXPECT_EQ(Logged(kChargeLog), 0);
}

TEST_F(CharacterSharkTest, WithinPunchDistanceTheAttackRestartsEveryFrame) {
    PlacePlayer({10.0f, 1.0f, 30.0f});
    CharacterShark& s = Spawn({10.0f, 1.0f, 0.0f});
    StepPast(3.0f);
    s.SetAllowAttackPlayer(true);
    // The player keeps 7 m ahead of the charge.
    for (int i = 0; i < 4; ++i) {
        // Moved ahead again before each step, which keeps the distance under the 8 m punch
        // distance however fast the shark closes in.
        PlacePlayer(s.GetTransform()->GetPosition() + Vector3(0.0f, 0.0f, 7.0f));
        Step();
        const tw::AnimatorStateInfo state = s.GetAnimator()->GetCurrentStateInfo();
        EXPECT_TRUE(state.IsName("Attack"));
        EXPECT_LT(state.normalizedTime, 1.0f);
    }
    // One line per step: the charge branch runs again in each frame and does not wait for the
    // running attack to finish.
    EXPECT_EQ(Logged(kChargeLog), 4);
}

TEST_F(CharacterSharkTest, LeavingPlayerModeInAnyWayRestoresTheBaseSpeed) {
    enum class End { SwitchedOff, LowLife, PlayerBeaten };
    struct Case {
        const char* name;
        End end;
        const char* logged;
    };
    const Case cases[] = {{"switched off", End::SwitchedOff, nullptr},
                          {"low life", End::LowLife, kLowLifeLog},
                          {"player beaten", End::PlayerBeaten, kBeatLog}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the world by hand so that each case starts fresh inside one test. The last
        // world is torn down by the framework as usual.
        TearDown();
        SetUp();
        PlacePlayer({10.0f, 1.0f, 6.0f});
        CharacterShark& s = Spawn({10.0f, 1.0f, 0.0f});
        StepPast(3.0f);
        s.SetAllowAttackPlayer(true);
        Step();
        // Without a charge under way, the return to the base speed below would prove nothing.
        ASSERT_FLOAT_EQ(s.MoveSpeed, 2.0f * setting.SharkMoveSpeedBase);
        // Switching the mode off takes effect within the call, so no step follows. Low health and
        // a beaten player are noticed by the shark in its next frame.
        if (c.end == End::SwitchedOff) {
            s.SetAllowAttackPlayer(false);
        } else {
            if (c.end == End::LowLife)
                Self().SetHealth(75);
            else
                player->SetHealth(0);
            Step();
        }
        EXPECT_FALSE(s.AllowAttackPlayer());
        EXPECT_FALSE(s.IsSleep);
        EXPECT_FLOAT_EQ(s.MoveSpeed, setting.SharkMoveSpeedBase);
        EXPECT_FLOAT_EQ(s.GetAnimator()->GetFloat("AnimSpeed"), 1.0f);
        if (c.logged != nullptr) {
            EXPECT_EQ(Logged(c.logged), 1);
        }
    }
}

// Leaves a charge's doubled speeds behind and spawns the same object a second time, so nothing may
// carry over from its previous life.
TEST_F(CharacterSharkTest, EverySpawnStartsAtTheBaseSpeed) {
    CharacterShark& s = Spawn({10.0f, 1.0f, 0.0f});
    s.MoveSpeed = 2.0f * setting.SharkMoveSpeedBase;
    s.SetAnimatorParam("AnimSpeed", 2.0f);
    s.OnSpawn();
    EXPECT_FLOAT_EQ(s.MoveSpeed, setting.SharkMoveSpeedBase);
    EXPECT_FLOAT_EQ(s.GetAnimator()->GetFloat("AnimSpeed"), 1.0f);
}

TEST_F(CharacterSharkTest, WithoutALivePlayerDestructibleItLeavesPlayerMode) {
    CharacterShark& s = Spawn({10.0f, 1.0f, 0.0f});
    // An empty reference, which must end player mode without the log line for a beaten player.
    sea.Player = {};
    s.SetAllowAttackPlayer(true);
    Step();
    EXPECT_FALSE(s.AllowAttackPlayer());
    EXPECT_EQ(Logged(kBeatLog), 0);

    sea.Player = player;
    s.SetAllowAttackPlayer(true);
    // Here the world's reference was set but its object is destroyed, a different case from the
    // empty reference above. The transform pointer must be cleared before the step, since
    // PlayerPosition would use it.
    tw::Object::DestroyImmediate(player->GetGameObject());
    sea.PlayerAt = nullptr;
    Step();
    EXPECT_FALSE(s.AllowAttackPlayer()) << "the player's object is gone";
}

TEST_F(CharacterSharkTest, BitesAPieceAtMostEveryThreeSecondsAndHoldsTheShip) {
    sea.Ship = {0.0f, 0.0f, 20.0f};
    // Beside the spot where the shark stops, 2 m short of it.
    DestructibleBuildingComponent& piece = Piece({3.0f, 1.0f, 24.0f});
    CharacterShark& s = Spawn({0.0f, 1.0f, 0.0f});
    // The second argument is a place relative to the ship: 20 + 6 puts the goal at z = 26.
    // Stopping 2 m short leaves the shark near z = 24, level with the piece 3 m to its side, which
    // is why it must end up facing along x.
    s.DoAttack(&piece, {0.0f, 1.0f, 6.0f});
    EXPECT_TRUE(s.IsValidTarget());
    EXPECT_FALSE(s.IsSleep);
    // Each bite draws once against the piece's dodge rate of 0: no dodge.
    for (int i = 0; i < 10; ++i)
        random->PushUnit(1.0f);
    std::vector<float> bites;
    int health = piece.GetHealth();
    // Runs on game time, long enough for several bites, and recognises a bite by the drop in the
    // piece's health.
    while (tw::Time::GameTime() < 20.0f) {
        Step();
        if (piece.GetHealth() < health) {
            bites.push_back(tw::Time::GameTime());
            health = piece.GetHealth();
        }
    }
    ASSERT_GE(bites.size(), 4u);
    EXPECT_TRUE(sea.SharkDrop);
    for (size_t i = 1; i < bites.size(); ++i)
        EXPECT_GT(bites[i] - bites[i - 1], 3.0f) << i;
    EXPECT_EQ(Logged(kBitePieceLog), static_cast<int>(bites.size()));
    // Ten values were queued and each bite uses one, so the remainder proves that nothing else
    // drew from the source.
    EXPECT_EQ(random->PendingUnits(), 10u - bites.size());
    // With attack 10 and defence 0 a bite takes exactly 10, so four bites leave 960.
    EXPECT_EQ(health, 1000 - 10 * static_cast<int>(bites.size())) << "the rate form at rate 1";
    EXPECT_LE(Planar(s.GetTransform()->GetPosition(), {0.0f, 0.0f, 26.0f}), s.MinDistance);
    EXPECT_EQ(s.MoveDirection(), Vector3::Zero());
    const Vector3 facing = s.GetTransform()->GetRotation() * Vector3::Forward();
    EXPECT_GT(facing.x, 0.9f) << "turned towards the piece";
}

// Tests both sides of the limit: 76 of 100 keeps the target and the hold, while exactly 75 already
// gives up.
TEST_F(CharacterSharkTest, AtThreeQuartersHealthItGivesUpReleasesTheShipAndSwimsHome) {
    struct Case {
        const char* name;
        int health;
        bool givesUp;
    };
    for (const Case& c : {Case{"76 %", 76, false}, Case{"75 %", 75, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        sea.Ship = {0.0f, 0.0f, 20.0f};
        sea.Wind = {1.0f, 0.0f, 0.0f};
        DestructibleBuildingComponent& piece = Piece({0.0f, 1.0f, 24.0f});
        // The goal is (0, 1, 26), so the shark starts 1 m away, within its 2 m arrival distance,
        // and takes hold of the ship in the first step.
        CharacterShark& s = Spawn({0.0f, 1.0f, 25.0f});
        s.DoAttack(&piece, {0.0f, 1.0f, 6.0f});
        Step();
        ASSERT_TRUE(sea.SharkDrop);
        Self().SetHealth(c.health);
        Step();
        EXPECT_EQ(s.IsValidTarget(), !c.givesUp);
        EXPECT_EQ(sea.SharkDrop, !c.givesUp);
        EXPECT_EQ(Logged(kLowLifeLog), c.givesUp ? 1 : 0);
        if (c.givesUp) {
            EXPECT_EQ(Logged(kClearLog), 1);
            // Home: the ship - wind x 60 + (0, -2, 0).
            const Vector3 home(-60.0f, -2.0f, 20.0f);
            const Vector3 to = home - s.GetTransform()->GetPosition();
            // The divisor is the full length including the height difference, as in the heading
            // test, so the horizontal parts alone do not make a unit vector.
            EXPECT_NEAR(s.MoveDirection().x, to.x / to.Magnitude(), 1e-3f);
            EXPECT_NEAR(s.MoveDirection().z, to.z / to.Magnitude(), 1e-3f);
        }
    }
}

TEST_F(CharacterSharkTest, ArrivingHomeItFallsAsleep) {
    sea.Ship = {30.0f, 0.0f, 0.0f};
    sea.Wind = {0.0f, 0.0f, -1.0f};
    // Home (30, -2, 60); it starts 5 m short of it.
    CharacterShark& s = Spawn({30.0f, 1.0f, 55.0f});
    // Gets the spawned shark moving with neither a player nor a piece to go for, which leaves home
    // as its goal.
    s.SetAllowAttackPlayer(false);
    ASSERT_TRUE(StepUntil([&] { return s.IsSleep; }, 10));
    // Measures the horizontal distance, as home lies at y = -2. It also shows that the shark
    // really swam: at its start it was 5 m away, outside the limit of 2.
    EXPECT_LE(Planar(s.GetTransform()->GetPosition(), {30.0f, 0.0f, 60.0f}), s.MinDistance);
    EXPECT_EQ(s.MoveDirection(), Vector3::Zero());
}

TEST_F(CharacterSharkTest, KillingThePieceDropsItWhileItsOtherListenersStay) {
    DestructibleBuildingComponent& piece = Piece({0.0f, 1.0f, 4.0f});
    int otherDeaths = 0;
    // Added before the shark's own listener, to show that the shark removes just its own when it
    // lets a piece go.
    piece.OnDied += Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*)>(
        [&](DestructibleComponent*, DestructibleComponent*) { ++otherDeaths; });
    CharacterShark& s = Spawn({0.0f, 1.0f, 0.0f});
    s.DoAttack(&piece, {0.0f, 1.0f, 2.0f});
    Step();
    ASSERT_TRUE(sea.SharkDrop);
    // Far more than the piece's 1000 health. The target and the hold must be gone when the call
    // returns, before another frame runs.
    piece.OnAttackHit(Self(), 100000);
    EXPECT_FALSE(s.IsValidTarget());
    EXPECT_FALSE(sea.SharkDrop);
    EXPECT_EQ(otherDeaths, 1);
    EXPECT_EQ(Logged(kClearLog), 1);
    Step();
    EXPECT_FALSE(s.IsSleep);
    // With the ship at the origin and the wind along +z, home is (0, -2, -60), so the heading is
    // almost exactly -z.
    EXPECT_NEAR(s.MoveDirection().z, -1.0f, 1e-2f) << "home lies 60 m upwind";

    // Dropped before the death, the piece keeps the other listener and loses the shark's.
    DestructibleBuildingComponent& second = Piece({0.0f, 1.0f, 4.0f});
    second.OnDied += Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*)>(
        [&](DestructibleComponent*, DestructibleComponent*) { ++otherDeaths; });
    s.DoAttack(&second, {0.0f, 1.0f, 2.0f});
    // Dropping the target by hand writes the same log line as losing it through a death, so the
    // count rises to 2 here and must stay there when the piece dies.
    s.ClearTarget();
    EXPECT_EQ(Logged(kClearLog), 2);
    second.OnAttackHit(Self(), 100000);
    EXPECT_EQ(otherDeaths, 2);
    EXPECT_EQ(Logged(kClearLog), 2) << "the shark no longer listens";
}

TEST_F(CharacterSharkTest, APieceThatLeftTheWorldIsDroppedAndTheShipReleased) {
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "pooled");
        TearDown();
        SetUp();
        // Taken before the attack, so the check below counts just the line that this case adds.
        const int cleared = Logged(kClearLog);
        DestructibleBuildingComponent& piece = Piece({0.0f, 1.0f, 4.0f});
        CharacterShark& s = Spawn({0.0f, 1.0f, 0.0f});
        s.DoAttack(&piece, {0.0f, 1.0f, 2.0f});
        Step();
        ASSERT_TRUE(sea.SharkDrop);
        // Its listeners stripped, as the building module does before it lets a piece go.
        piece.OnDied.Clear();
        if (destroyed)
            tw::Object::DestroyImmediate(piece.GetGameObject());
        else
            piece.GetGameObject()->SetActive(false);
        Step();
        EXPECT_FALSE(s.IsValidTarget());
        EXPECT_FALSE(sea.SharkDrop);
        EXPECT_EQ(Logged(kClearLog), cleared + 1);
        EXPECT_NEAR(s.MoveDirection().z, -1.0f, 1e-2f) << "on its way home";
    }
}

TEST_F(CharacterSharkTest, InPlayerModeItKeepsThePieceAndTheHold) {
    PlacePlayer({10.0f, 1.0f, 30.0f});
    DestructibleBuildingComponent& piece = Piece({0.0f, 1.0f, 4.0f});
    CharacterShark& s = Spawn({0.0f, 1.0f, 0.0f});
    s.DoAttack(&piece, {0.0f, 1.0f, 2.0f});
    Step();
    ASSERT_TRUE(sea.SharkDrop);
    // The goal lies 2 m away, within the arrival distance, so the hold is already in place and
    // must outlast both the wait and the change of mode.
    StepPast(3.0f);
    s.SetAllowAttackPlayer(true);
    // Player mode puts the piece aside without giving it up: after three frames the target and the
    // hold remain and nothing was cleared.
    Step(3);
    EXPECT_TRUE(s.IsValidTarget());
    EXPECT_TRUE(sea.SharkDrop);
    EXPECT_EQ(Logged(kClearLog), 0);
}

TEST_F(CharacterSharkTest, ADeadSharkSinksToMinusTenDroppingItsTargetEveryFrame) {
    // Open water beside the floor, flat at y = 0.
    tw::GameObject* seaObject = tw::GameObject::Create("Sea");
    seaObject->GetTransform()->SetPosition({200.0f, 0.0f, 0.0f});
    auto* water = seaObject->AddComponent<tw::WaterSurface>();
    water->SetWaveHeight(0.0f);
    DestructibleBuildingComponent& piece = Piece({200.0f, 1.0f, 4.0f});
    CharacterShark& s = Spawn({200.0f, 0.0f, 0.0f});
    // Gives the shark the flat surface to float against, so the depth it settles at can be worked
    // out.
    s.Water = tw::Ref<tw::WaterSurface>(water);
    s.SetAllowAttackPlayer(false);
    s.DoAttack(&piece, {200.0f, 0.0f, 3.0f});
    // Gives the drift time to settle at the water offset below y = 0 before the depth is measured.
    Step(60);
    // The drift holds the body under the surface and the fin above it.
    const float y = s.GetTransform()->GetPosition().y;
    EXPECT_NEAR(y, -SharkTemplate::kWaterOffset, 0.05f);
    const tw::Transform* fin = s.GetTransform()->Find("Model/Body/DorsalFin");
    ASSERT_NE(fin, nullptr);
    EXPECT_GT(fin->GetPosition().y, 0.0f);
    EXPECT_LT(y + 0.38f, 0.0f) << "the torso's top stays under water";

    Self().SetHealth(0);
    Step();
    EXPECT_FALSE(s.IsValidTarget());
    EXPECT_FALSE(sea.SharkDrop);
    // Straight down and compared exactly: death replaces the course towards the piece, with no
    // horizontal part left.
    EXPECT_EQ(s.MoveDirection(), Vector3(0.0f, -1.0f, 0.0f));
    ASSERT_TRUE(StepUntil([&] { return s.GetTransform()->GetPosition().y <= -10.0f; }, 200));
    Step();
    // Once at -10 or lower the direction becomes zero, so the body does not sink for ever.
    EXPECT_EQ(s.MoveDirection(), Vector3::Zero());
    // A target handed to a dead shark is dropped at its next frame.
    s.DoAttack(&piece, {0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_FALSE(s.IsValidTarget());
}

}  // namespace
}  // namespace Game::Tidewend::Testing
