/*
 * Checks the path of a single hit through a destructible, and how the player's version keeps,
 * limits and regrows its health. No application runs here: the tests call the attacks and the
 * player's update themselves, and Frame only moves the time. The attacker's hooks, the target's
 * events and the hub's event all write to one log, so the order within a hit is compared as one
 * list. Where a FakePlayer is alive, the player component reads and writes its health there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Time.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "tests/game/inventory/ItemTestSupport.h"

namespace Game::Tidewend {
namespace {

using Testing::CallLog;
using tw::LogCapture;
using tw::LogLevel;

// A destructible that notes the attacker hooks it runs.
class NotingObject : public DestructibleObjectComponent {
  public:
    // Not owned, and the hooks below use it without a null check, so it must be set before this
    // object attacks anything.
    CallLog* Log = nullptr;
    void OnAttackBegin(DestructibleComponent& rTarget) override {
        Log->push_back("begin " + rTarget.Name());
    }
    void OnAttackEnd(DestructibleComponent& rTarget) override {
        Log->push_back("end " + rTarget.Name());
    }
};

// The player's destructible with its frame step open to the test.
class PlayerUnderTest : public DestructiblePlayerComponent {
  public:
    // No application updates the components in these tests, so a test calls this itself after
    // moving the time.
    void Step() { Update(); }
};

class DestructibleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes before any object is made, so that everything created below starts on the manual
        // clock.
        tw::Time::Reset(clock);
        world.Start();
        world.RecordSounds(&log);
        attacker = tw::GameObject::Create("Attacker")->AddComponent<NotingObject>();
        attacker->Log = &log;
        // Differs from the game object's name on purpose: the expected logs show that Name() gives
        // this text and not "Attacker".
        attacker->TargetDisplayName = "鲨鱼";
        target = tw::GameObject::Create("Target")->AddComponent<DestructibleObjectComponent>();
        target->TargetDisplayName = "木桶";
        target->OnHit +=
            Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*, const Hurt&)>(
                [this](DestructibleComponent* a, DestructibleComponent*, const Hurt& h) {
                    // Notes the attacker, whereas the hub handler below notes the target, so the
                    // two lines of one hit name different objects.
                    log.push_back("hit " + a->Name() + " " + std::to_string(h.Value));
                });
        target->OnDied += Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*)>(
            [this](DestructibleComponent* a, DestructibleComponent*) {
                log.push_back("died " + a->Name());
            });
        world.Events().OnHited +=
            Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*, const Hurt&)>(
                [this](DestructibleComponent*, DestructibleComponent* t, const Hurt&) {
                    log.push_back("hited " + t->Name());
                });
    }
    void TearDown() override {
        // Destroyed at once, since there is no application frame here to carry out a delayed
        // destruction.
        tw::Object::DestroyImmediate(attacker->GetGameObject());
        tw::Object::DestroyImmediate(target->GetGameObject());
        // Gives Time a fresh clock, so that the next test does not inherit this one's or the time
        // it has reached.
        tw::Time::Reset(std::make_shared<tw::ManualTimeSource>());
    }
    void Frame(double seconds) {
        clock->Advance(seconds);
        // Starts a new time frame from the advanced clock, but updates no component.
        tw::Time::BeginFrame();
    }

    LogCapture capture;
    Testing::ItemTestWorld world;
    CallLog log;
    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    NotingObject* attacker = nullptr;
    DestructibleObjectComponent* target = nullptr;
};

TEST_F(DestructibleTest, AKillingHitRaisesHitThenDiedOnceAndLaterHitsOnlyLog) {
    target->SetHealth(5);
    target->OnAttackHit(*attacker, int32_t{7});
    // Health stops at 0 and does not go to -2, while the hit event still reports the full 7.
    EXPECT_EQ(target->GetHealth(), 0);
    EXPECT_TRUE(target->IsDied());
    EXPECT_EQ(log, (CallLog{"begin 木桶", "hit 鲨鱼 7", "hited 木桶", "died 鲨鱼", "end 木桶"}));

    log.clear();
    target->OnAttackHit(*attacker, int32_t{3});
    // The attacker's hooks still run around a blow to a dead target, but hit, hub and died events
    // are not raised again.
    EXPECT_EQ(log, (CallLog{"begin 木桶", "end 木桶"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "鞭尸？？木桶"));
}

TEST_F(DestructibleTest, AHitOfNothingStillCounts) {
    target->SetHealth(5);
    Hurt dodge;
    // The value is left at its default, and the log below shows it as 0. Listeners therefore have
    // to cope with a hit that takes no health.
    dodge.Type = EHurtType::Dodge;
    target->OnAttackHit(*attacker, dodge);
    EXPECT_EQ(target->GetHealth(), 5);
    EXPECT_EQ(log, (CallLog{"begin 木桶", "hit 鲨鱼 0", "hited 木桶", "end 木桶"}));
}

TEST_F(DestructibleTest, RateAndShareHitsGoThroughTheRecords) {
    tw::ScriptedRandom random;
    attacker->Properties->Atk = 10;
    target->Properties->HP = 250;
    target->Properties->Def = 3;
    target->RefreshFromFinishProperties();
    EXPECT_EQ(target->GetHealth(), 250);
    EXPECT_FLOAT_EQ(target->HealthRate(), 1.0f);
    random.PushUnit(1.0f);  // no dodge
    // Atk 10 - Def 3 = 7 is the base that the rate multiplies.
    target->OnAttackHit(*attacker, 0.25f);
    EXPECT_EQ(target->GetHealth(), 248) << "7 x 0.25 goes up to 2";
    target->OnAttackHealthRate(*attacker, 0.2f);
    // The share costs 50, from 248 to 198. Def is not taken off it, and it gets by without a
    // second scripted roll.
    EXPECT_EQ(target->GetHealth(), 198);
}

TEST_F(DestructibleTest, PlayerHealthIsThePlayerModulesAndConsumablesClampIt) {
    CallLog playerLog;
    auto* player = tw::GameObject::Create("Player")->AddComponent<PlayerUnderTest>();
    player->Properties->HP = 100;
    std::vector<EPropPlayerType> changed;
    world.Events().OnPlayerPropertyChanged +=
        Skerrow::Delegate<void(EPropPlayerType)>([&](EPropPlayerType t) { changed.push_back(t); });
    {
        // Lives only to the end of this block, so the lines after it see the component without a
        // player module.
        Testing::FakePlayer model(&playerLog);
        model.Health = 90;
        EXPECT_EQ(player->GetHealth(), 90);
        player->AddProperty(EPropPlayerType::Health, 30);
        // 90 + 30 = 120 is cut to the HP of 100; the next call would reach -400 and stops at 0.
        EXPECT_EQ(model.Health, 100);
        player->AddProperty(EPropPlayerType::Health, -500);
        EXPECT_EQ(model.Health, 0);
        player->Resume(1.0f);
        EXPECT_EQ(model.Health, 100);
    }
    // One event for each AddProperty call, even where the amount was cut. Resume changed the
    // health too but raised none.
    EXPECT_EQ(changed.size(), 2u);
    // Without the module the component keeps its own.
    player->SetHealth(12);
    EXPECT_EQ(player->GetHealth(), 12);
    // TearDown knows just the attacker and the target, so a test that makes a player has to
    // destroy it.
    tw::Object::DestroyImmediate(player->GetGameObject());
}

TEST_F(DestructibleTest, PlayerRegeneratesAtItsIntervalAndIsCappedAtHP) {
    CallLog playerLog;
    Testing::FakePlayer model(&playerLog);
    auto* player = tw::GameObject::Create("Player")->AddComponent<PlayerUnderTest>();
    player->Properties->HP = 100;
    player->Properties->RecoveryHealthInterval = 5.0f;
    player->Properties->RecoveryHealthRate = 0.1f;
    model.Health = 95;

    // One second short of the interval of 5, so the step below must not heal yet.
    Frame(4.0);
    player->Step();
    EXPECT_EQ(model.Health, 95);
    Frame(1.0);
    player->Step();
    EXPECT_EQ(model.Health, 100) << "10 more, clamped to HP";
    model.Health = 50;
    Frame(4.0);
    player->Step();
    EXPECT_EQ(model.Health, 50) << "the timer restarted at the last interval";
    Frame(1.0);
    player->Step();
    // The rate is a share of HP and not of the current health: 0.1 x 100 = 10 on top of 50, where
    // a share of 50 would give 5.
    EXPECT_EQ(model.Health, 60);

    model.Health = 130;  // equipment came off
    // No time has passed since the last step, so the cap is applied on each update and does not
    // wait for the interval.
    player->Step();
    EXPECT_EQ(model.Health, 100);
    tw::Object::DestroyImmediate(player->GetGameObject());
}

TEST_F(DestructibleTest, APlayerHitPlaysTheHitSound) {
    CallLog playerLog;
    Testing::FakePlayer model(&playerLog);
    auto* player = tw::GameObject::Create("Player")->AddComponent<PlayerUnderTest>();
    model.Health = 10;
    log.clear();
    // The sound goes to the fixture's log, because RecordSounds was given that one; playerLog
    // belongs to the fake module.
    player->OnAttackHit(*attacker, int32_t{4});
    EXPECT_EQ(model.Health, 6);
    ASSERT_FALSE(log.empty());
    // Only the last entry is compared, so the sound has to come after whatever the attacker's
    // hooks write to the same log.
    EXPECT_EQ(log.back(), "sfx Hit");
    tw::Object::DestroyImmediate(player->GetGameObject());
}

}  // namespace
}  // namespace Game::Tidewend
