#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace tw {

class GameObject;

// One serialised call of an inspector event: a by-name message sent to an object. A
// target inside the same template points to that object's copy in each instance.
struct PersistentCall {
    Ref<GameObject> Target;
    std::string Method;
};

// An event authored on a template: its calls are serialised with it and raised in order
// as by-name messages (GameObject::SendMessage).
class InspectorEvent {
  public:
    std::vector<PersistentCall> Calls;

    // Adds a call; a null target or an empty name is refused with an error.
    void AddCall(GameObject* rTarget, std::string rMethod);
    bool Empty() const { return Calls.empty(); }
    // Sends each call's message; a destroyed or inactive target is passed over, a target
    // that does not answer is logged.
    void Invoke() const;
};

}  // namespace tw
