/*
 * Gives the physics tests a running headless application, short ways to place colliders, and a
 * recorder of contact callbacks. A test derives from PhysicsTest, builds its scene with Make, Box
 * or Sphere, and advances time through app.Frame(). ContactLog is added to an object as a
 * component; it turns the callbacks into lines of text that Take hands over in the order they
 * came.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/IContactReceiver.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace tw::testing {

// Every contact notification of its object, as "<kind> <other object>".
class ContactLog : public Behaviour, public IContactReceiver {
  public:
    std::vector<std::string> lines;
    // Copies of the collisions, so a test can look at them after the callback has returned. Take
    // leaves this list alone, so it grows over the whole test.
    std::vector<Collision> enters;

    void OnCollisionEnter(const Collision* c) override {
        lines.push_back("collision enter " + c->GetGameObject()->GetName());
        enters.push_back(*c);
    }
    void OnCollisionStay(const Collision* c) override {
        lines.push_back("collision stay " + c->GetGameObject()->GetName());
    }
    void OnCollisionExit(const Collision* c) override {
        lines.push_back("collision exit " + c->GetGameObject()->GetName());
    }
    void OnTriggerEnter(Collider* other) override {
        lines.push_back("trigger enter " + other->GetGameObject()->GetName());
    }
    void OnTriggerStay(Collider* other) override {
        lines.push_back("trigger stay " + other->GetGameObject()->GetName());
    }
    void OnTriggerExit(Collider* other) override {
        lines.push_back("trigger exit " + other->GetGameObject()->GetName());
    }
    // The lines since the last call.
    std::vector<std::string> Take() {
        // The swap leaves `lines` empty, so a test can take after every frame and see just what
        // that frame added.
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    // Static because it runs while the fixture's own members are still being constructed.
    static AppOptions Options() {
        AppOptions o;
        o.headless = true;
        o.fixedDt = 0.02;
        return o;
    }

    // The position is set after parenting and before the collider is added, so the collider starts
    // out in its place. Any component type can be made this way.
    template <class C = BoxCollider>
    C* Make(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->GetTransform()->SetPosition(position);
        return go->AddComponent<C>();
    }
    BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
        BoxCollider* box = Make<BoxCollider>(name, position);
        box->SetSize(size);
        box->GetGameObject()->SetLayer(layer);
        return box;
    }
    SphereCollider* Sphere(const std::string& name, Vector3 position, float radius,
                           bool trigger = false) {
        SphereCollider* s = Make<SphereCollider>(name, position);
        s->SetRadius(radius);
        s->SetTrigger(trigger);
        return s;
    }

    // Each test gets a fresh application, as the framework builds a new fixture for each one.
    // Members are constructed in this order and destroyed in reverse, so `log` comes after the
    // application is up and goes before it is torn down.
    Application app{Options()};
    LogCapture log;
};

}  // namespace tw::testing
