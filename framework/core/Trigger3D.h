#pragma once

#include "engine/core/Behaviour.h"
#include "framework/core/MulticastDelegate.h"

namespace tw {
class Collision;
class Collider;
}  // namespace tw

namespace Skerrow {

// Relays the contact notifications of its object, unchanged, to its six events; an
// event nobody listens to does nothing. The physics layer calls the entry points below
// after each step, for the components of the objects in contact.
class Trigger3D : public tw::Behaviour {
  public:
    MulticastDelegate<const tw::Collision*> EventCollisionEnter{"Trigger3D.EventCollisionEnter"};
    MulticastDelegate<const tw::Collision*> EventCollisionExit{"Trigger3D.EventCollisionExit"};
    MulticastDelegate<const tw::Collision*> EventCollisionStay{"Trigger3D.EventCollisionStay"};
    MulticastDelegate<tw::Collider*> EventTriggerEnter{"Trigger3D.EventTriggerEnter"};
    MulticastDelegate<tw::Collider*> EventTriggerExit{"Trigger3D.EventTriggerExit"};
    MulticastDelegate<tw::Collider*> EventTriggerStay{"Trigger3D.EventTriggerStay"};

    void OnCollisionEnter(const tw::Collision* rCollision) {
        EventCollisionEnter.Invoke(rCollision);
    }
    void OnCollisionExit(const tw::Collision* rCollision) { EventCollisionExit.Invoke(rCollision); }
    void OnCollisionStay(const tw::Collision* rCollision) { EventCollisionStay.Invoke(rCollision); }
    void OnTriggerEnter(tw::Collider* rOther) { EventTriggerEnter.Invoke(rOther); }
    void OnTriggerExit(tw::Collider* rOther) { EventTriggerExit.Invoke(rOther); }
    void OnTriggerStay(tw::Collider* rOther) { EventTriggerStay.Invoke(rOther); }
};

}  // namespace Skerrow
