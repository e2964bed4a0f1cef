/*
 * Checks what each kind of destructible adds to a plain hit: a ship piece fills itself from the
 * building defaults, the player keeps its health in the player module and shakes the camera, and a
 * breakable object turns the speed of a collision into damage. The fixture answers the hub's shake
 * request itself and writes it to the log shared with hits and sounds. The speed cases hand a
 * contact made by hand straight to OnCollisionEnter, while the last test lets the physics produce
 * one over several frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/DestructibleBuildingComponent.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/combat/Shock.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using tw::Vector3;

// Notes every camera shake asked of the hub.
class DestructibleKindsTest : public CombatTest {
  protected:
    void SetUp() override {
        // The base has to run first, since it starts the world whose events are assigned below.
        CombatTest::SetUp();
        // Assigned with =, not added with +=, so this is the one handler that answers a shake
        // request.
        world.Events().ImplDoCameraShock =
            Skerrow::Delegate<void(Shock*, bool)>([this](Shock* rShock, bool bValidInShip) {
                log.push_back(std::string("shake ") + Named(rShock) +
                              (bValidInShip ? " ship only" : " anywhere"));
            });
    }
    const char* Named(const Shock* rShock) const {
        for (const auto& [name, shock] : shocks) {
            // Compares addresses, not contents, so two shocks with equal values still get their
            // own names. A null or unregistered shock comes out as "unknown".
            if (shock.get() == rShock)
                return name;
        }
        return "unknown";
    }
    std::shared_ptr<Shock> MakeShock(const char* rName) {
        // The table shares ownership, which keeps the address valid for Named during the whole
        // test. The name is stored as a bare pointer, so pass a string literal.
        shocks.emplace_back(rName, std::make_shared<Shock>());
        return shocks.back().second;
    }

    // A breakable object hit by nothing yet, with a collider.
    DestructibleObjectComponent* Breakable(const std::string& rName, Vector3 rPosition) {
        tw::GameObject* go = Place(rName, rPosition);
        go->AddComponent<tw::BoxCollider>();
        auto* object = go->AddComponent<DestructibleObjectComponent>();
        object->TargetDisplayName = rName;
        object->Properties->HP = 100;
        // Setting HP alone changes the record; this call brings the current health up to it, so it
        // has to come after the line above.
        object->RefreshFromFinishProperties();
        Watch(object);
        return object;
    }

    std::vector<std::pair<const char*, std::shared_ptr<Shock>>> shocks;
};

TEST_F(DestructibleKindsTest, AShipPieceStartsWithACopyOfTheBuildingDefaultsAtFullHealth) {
    auto defaults = std::make_shared<PropertiesBase>();
    defaults->HP = 40;
    defaults->Def = 3;
    world.Setting().BuildingDefaultProperties = defaults;
    auto* piece = Place("Plank", Vector3())->AddComponent<DestructibleBuildingComponent>();
    EXPECT_EQ(piece->GetHealth(), 0) << "nothing before it starts";
    // The piece starts in this frame and not when it is added, so the defaults must be in the
    // settings by now.
    Frame();
    EXPECT_EQ(piece->Properties->HP, 40);
    EXPECT_EQ(piece->Properties->Def, 3);
    EXPECT_EQ(piece->GetHealth(), 40);
    // Changes the settings' record after the copy was taken: a shared record would make the piece
    // show 99 as well.
    defaults->HP = 99;
    EXPECT_EQ(piece->Properties->HP, 40) << "a copy, not the settings' record";
}

TEST_F(DestructibleKindsTest, AHitOnAShipPieceAsksForAShakeOnTheShipOnly) {
    auto* piece = Place("Plank", Vector3())->AddComponent<DestructibleBuildingComponent>();
    Frame();
    // Set after the frame, because starting fills the health from the building defaults and would
    // overwrite it.
    piece->SetHealth(10);
    DestructibleObjectComponent* shark = Breakable("Shark", Vector3(5.0f, 0.0f, 0.0f));
    log.clear();
    piece->OnAttackHit(*shark, int32_t{4});
    EXPECT_EQ(log, CallLog{}) << "no shake authored, none asked for";

    piece->HitCameraShock = MakeShock("hit");
    piece->OnAttackHit(*shark, int32_t{4});
    // The first hit did its damage even without a shake: 10 - 4 = 6, then 6 - 4 = 2. The piece is
    // not watched, so no "hit" line joins the shake in the log.
    EXPECT_EQ(piece->GetHealth(), 2);
    EXPECT_EQ(log, CallLog{"shake hit ship only"});
}

TEST_F(DestructibleKindsTest, ThePlayerShakesWhenItIsHitAndWhenItHitsSomethingElse) {
    auto* self = Place("Player", Vector3())->AddComponent<DestructiblePlayerComponent>();
    self->Properties->HP = 100;
    self->HitCameraShock = MakeShock("taken");
    self->AttackCameraShock = MakeShock("landed");
    // With the fake module in place the player's health lives here, so this sets it and the damage
    // is read back from here.
    player.Health = 100;
    DestructibleObjectComponent* barrel = Breakable("Barrel", Vector3(1.0f, 0.0f, 0.0f));
    log.clear();

    self->OnAttackHit(*barrel, int32_t{5});
    EXPECT_EQ(log, (CallLog{"shake taken anywhere", "sfx Hit"}));
    log.clear();
    barrel->OnAttackHit(*self, int32_t{5});
    // The attacker's shake is asked for before the target raises its hit event, and the exact
    // comparison holds that order.
    EXPECT_EQ(log, (CallLog{"shake landed anywhere", "hit Barrel 5"}));
    log.clear();
    self->OnAttackHit(*self, int32_t{1});  // hurting itself is no hit landed
    EXPECT_EQ(log, (CallLog{"shake taken anywhere", "sfx Hit"}));
    // 100 - 5 from the barrel - 1 from itself = 94. The blow the player landed on the barrel costs
    // it nothing.
    EXPECT_EQ(player.Health, 94);
}

TEST_F(DestructibleKindsTest, ThePlayerLosesAShareOfItsOwnHealth) {
    auto* self = Place("Player", Vector3())->AddComponent<DestructiblePlayerComponent>();
    self->Properties->HP = 250;
    player.Health = 250;
    DestructibleObjectComponent* shark = Breakable("Shark", Vector3(1.0f, 0.0f, 0.0f));
    self->OnAttackHealthRate(*shark, 0.2f);
    // Maximum and current health are both 250, so a share of 0.2 is 50 and 200 remain.
    EXPECT_EQ(player.Health, 200);
}

struct ImpactCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores, and no two cases may share it.
    const char* name;
    float speed;
    int32_t health;  // of 100
    CallLog log;
};

class CollisionHitTest : public DestructibleKindsTest,
                         public ::testing::WithParamInterface<ImpactCase> {};

// The contact as the physics layer hands it over, with the other body moving at c.speed.
TEST_P(CollisionHitTest, TheStrikingBodysSpeedTimesTwenty) {
    const ImpactCase& c = GetParam();
    DestructibleObjectComponent* rock = Breakable("Rock", Vector3());
    tw::GameObject* logObject = Place("Log", Vector3(0.0f, 5.0f, 0.0f));
    auto* collider = logObject->AddComponent<tw::SphereCollider>();
    auto* body = logObject->AddComponent<tw::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(Vector3(0.0f, -c.speed, 0.0f));
    // The striking object needs this component, or the rock would take no damage. It is not
    // watched, so the log can only show hits on the rock.
    logObject->AddComponent<DestructibleObjectComponent>();
    tw::Collision contact;
    contact.collider = collider;
    contact.rigidbody = body;
    // Called directly with no frame run, so the distance between the two objects plays no part and
    // the speed is exactly that of the case.
    rock->OnCollisionEnter(&contact);
    EXPECT_EQ(rock->GetHealth(), c.health);
    EXPECT_EQ(log, c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, CollisionHitTest,
    ::testing::Values(ImpactCase{"TwelveAndAHalfRoundsToEven", 0.625f, 88, {"hit Rock 12"}},
                      ImpactCase{"SeventeenAndAHalfRoundsUp", 0.875f, 82, {"hit Rock 18"}},
                      ImpactCase{"TwentyTwoAndAHalfRoundsDown", 1.125f, 78, {"hit Rock 22"}},
                      ImpactCase{"JustFastEnough", 0.25f, 95, {"hit Rock 5"}},
                      ImpactCase{"AtTheLimitIsTooSlow", 0.2f, 100, {}},
                      ImpactCase{"AtRest", 0.0f, 100, {}}),
    [](const ::testing::TestParamInfo<ImpactCase>& info) { return info.param.name; });

TEST_F(DestructibleKindsTest, OnlyABodyCarryingABreakableObjectBreaksThings) {
    DestructibleObjectComponent* rock = Breakable("Rock", Vector3());
    // A fast body of nothing breakable.
    tw::GameObject* ball = Place("Ball", Vector3(0.0f, 5.0f, 0.0f));
    // One contact is reused for three strikes, so both its collider and its body have to be
    // replaced before each call.
    tw::Collision contact;
    contact.collider = ball->AddComponent<tw::SphereCollider>();
    contact.rigidbody = ball->AddComponent<tw::Rigidbody>();
    contact.rigidbody->SetUseGravity(false);
    contact.rigidbody->SetVelocity(Vector3(3.0f, 0.0f, 0.0f));
    rock->OnCollisionEnter(&contact);
    // From a breakable object, speed 3 would cost 60. Full health shows that the missing component
    // is what stops the damage.
    EXPECT_EQ(rock->GetHealth(), 100);
    // A static collider of a breakable object: no body, no speed.
    contact.collider = Breakable("Stone", Vector3(9.0f, 0.0f, 0.0f))->GetComponent<tw::Collider>();
    contact.rigidbody = nullptr;
    rock->OnCollisionEnter(&contact);
    EXPECT_EQ(rock->GetHealth(), 100);

    // The breakable object on a parent of the striking collider is the attacker.
    DestructibleObjectComponent* trunk = Breakable("Trunk", Vector3(0.0f, 8.0f, 0.0f));
    // The child carries just the collider, while the body and the breakable component sit on the
    // trunk, so the attacker has to be searched for upwards from the collider.
    tw::GameObject* piece = tw::GameObject::Create("Piece", trunk->GetTransform());
    contact.collider = piece->AddComponent<tw::SphereCollider>();
    contact.rigidbody = trunk->GetGameObject()->AddComponent<tw::Rigidbody>();
    contact.rigidbody->SetUseGravity(false);
    contact.rigidbody->SetVelocity(Vector3(0.0f, -1.0f, 0.0f));
    DestructibleComponent* attacker = nullptr;
    // Added beside the handler from Watch, which does not note the attacker. It captures a local
    // by reference, so the rock must not be hit after this test returns.
    rock->OnHit +=
        Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*, const Hurt&)>(
            [&](DestructibleComponent* a, DestructibleComponent*, const Hurt&) { attacker = a; });
    rock->OnCollisionEnter(&contact);
    // Speed 1 x 20 = 20, taken from a health the first two contacts left at 100.
    EXPECT_EQ(rock->GetHealth(), 80);
    EXPECT_EQ(attacker, trunk);
}

TEST_F(DestructibleKindsTest, AFallingPieceBreaksWhatItLandsOn) {
    DestructibleObjectComponent* rock = Breakable("Rock", Vector3());
    rock->GetComponent<tw::BoxCollider>()->SetSize(Vector3(4.0f, 1.0f, 4.0f));
    tw::GameObject* piece = Place("Piece", Vector3(0.0f, 3.0f, 0.0f));
    piece->AddComponent<tw::BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
    auto* body = piece->AddComponent<tw::Rigidbody>();
    // Built by hand and not with Breakable, so it is not watched and the log counts hits on the
    // rock alone.
    auto* falling = piece->AddComponent<DestructibleObjectComponent>();
    falling->Properties->HP = 100;
    falling->RefreshFromFinishProperties();
    body->SetVelocity(Vector3(0.0f, -6.0f, 0.0f));
    // Falling 3 units at 6 per second takes at most half a second, or 10 frames. The limit of 20
    // leaves room and ends the loop if no contact comes.
    for (int i = 0; i < 20 && rock->GetHealth() == 100; ++i)
        Frame();
    ASSERT_EQ(log.size(), 1u);
    // The speed at contact depends on the physics steps, so the test asks for some damage and not
    // for an exact number.
    EXPECT_LT(rock->GetHealth(), 100);
    EXPECT_EQ(falling->GetHealth(), 100) << "the rock has no body: it strikes nothing";
}

}  // namespace
}  // namespace Game::Tidewend
