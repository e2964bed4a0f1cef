#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/IContactReceiver.h"
#include "framework/core/MulticastDelegate.h"

namespace Skerrow {

// Relays the contact notifications of its object, unchanged, to its six events; an
// event nobody listens to does nothing. The physics layer calls the entry points below
// after each step, for the components of the objects in contact.
class Trigger3D : public tw::Behaviour, public tw::IContactReceiver {
  public:
    MulticastDelegate<const tw::Collision*> EventCollisionEnter{"Trigger3D.EventCollisionEnter"};
    MulticastDelegate<const tw::Collision*> EventCollisionExit{"Trigger3D.EventCollisionExit"};
    MulticastDelegate<const tw::Collision*> EventCollisionStay{"Trigger3D.EventCollisionStay"};
    MulticastDelegate<tw::Collider*> EventTriggerEnter{"Trigger3D.EventTriggerEnter"};
    MulticastDelegate<tw::Collider*> EventTriggerExit{"Trigger3D.EventTriggerExit"};
    MulticastDelegate<tw::Collider*> EventTriggerStay{"Trigger3D.EventTriggerStay"};

    void OnCollisionEnter(const tw::Collision* rCollision) override {
        EventCollisionEnter.Invoke(rCollision);
    }
    void OnCollisionExit(const tw::Collision* rCollision) override {
        EventCollisionExit.Invoke(rCollision);
    }
    void OnCollisionStay(const tw::Collision* rCollision) override {
        EventCollisionStay.Invoke(rCollision);
    }
    void OnTriggerEnter(tw::Collider* rOther) override { EventTriggerEnter.Invoke(rOther); }
    void OnTriggerExit(tw::Collider* rOther) override { EventTriggerExit.Invoke(rOther); }
    void OnTriggerStay(tw::Collider* rOther) override { EventTriggerStay.Invoke(rOther); }
};

}  // namespace Skerrow
