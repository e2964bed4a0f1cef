/*
 * Runs a small physics scene to check that Trigger3D passes trigger and collision callbacks on to
 * its events. A trigger sphere surrounds a solid crate, and a ball falls onto the crate. Handlers
 * write what they receive into lists, which are checked after some frames and again after the
 * crate is switched off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/core/Trigger3D.h"

namespace Skerrow {
namespace {

using tw::GameObject;
using Lines = std::vector<std::string>;

GameObject* Thing(const std::string& name, tw::Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    return go;
}

bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Takes the engine and the manual clock from SceneTest, so time moves only through Step.
class Trigger3DTest : public testing::SceneTest {};

TEST_F(Trigger3DTest, PassesOnWhatThePhysicsReports) {
    GameObject* zone = Thing("Zone", {0, 0, 0});
    auto* sphere = zone->AddComponent<tw::SphereCollider>();
    sphere->SetRadius(2);
    // With radius 2 around the origin, the zone already contains the crate's centre at x = 1 when
    // the first frame runs.
    sphere->SetTrigger(true);
    auto* zoneRelay = zone->AddComponent<Trigger3D>();

    GameObject* crate = Thing("Crate", {1, 0, 0});
    crate->AddComponent<tw::BoxCollider>();
    auto* crateRelay = crate->AddComponent<Trigger3D>();

    GameObject* ball = Thing("Ball", {1, 0.8f, 0});
    ball->AddComponent<tw::SphereCollider>()->SetRadius(0.25f);
    auto* body = ball->AddComponent<tw::Rigidbody>();
    // At 4 units a second the ball covers 0.08 in a 0.02 s step, or 0.8 over the ten steps if
    // nothing stopped it.
    body->SetVelocity({0, -4, 0});

    Lines zoneSaw, crateSaw;
    auto trigger = [&zoneSaw](const char* what) {
        return Delegate<void(tw::Collider*)>([&zoneSaw, what](tw::Collider* other) {
            zoneSaw.push_back(std::string(what) + " " + other->GetGameObject()->GetName());
        });
    };
    zoneRelay->EventTriggerEnter += trigger("enter");
    zoneRelay->EventTriggerExit += trigger("exit");
    crateRelay->EventCollisionEnter +=
        Delegate<void(const tw::Collision*)>([&crateSaw, body](const tw::Collision* c) {
            // Also records whether the collision names the ball's own Rigidbody, not just its
            // object.
            crateSaw.push_back("enter " + c->GetGameObject()->GetName() +
                               (c->rigidbody == body ? " with its body" : " without"));
        });

    for (int i = 0; i < 10; ++i)
        Step(0.02);
    EXPECT_TRUE(Has(zoneSaw, "enter Crate"));
    EXPECT_TRUE(Has(zoneSaw, "enter Ball"));
    EXPECT_EQ(crateSaw, Lines{"enter Ball with its body"});

    // No Step follows: the exit has to be reported by the deactivation itself.
    crate->SetActive(false);
    EXPECT_TRUE(Has(zoneSaw, "exit Crate"));
}

}  // namespace
}  // namespace Skerrow
