/*
 * Keeps a list of by-name calls and later sends them as messages in the order they were added.
 * Each target is resolved only at its own turn, so a handler that destroys or deactivates a later
 * target makes that call drop out of the same round.
 */
#include "engine/core/InspectorEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tw {

void InspectorEvent::AddCall(GameObject* rTarget, std::string rMethod) {
    if (rTarget == nullptr || rMethod.empty()) {
        Log::Error("InspectorEvent::AddCall: a call needs a target and a method name");
        return;
    }
    Calls.push_back(PersistentCall{Ref<GameObject>(rTarget), std::move(rMethod)});
}

void InspectorEvent::Invoke() const {
    // A handler may add calls; the ones present now are raised.
    const size_t count = Calls.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* target = Calls[i].Target.Get();
        if (target == nullptr || !target->IsLive())
            continue;
        target->SendMessage(Calls[i].Method, SendMessageOptions::RequireReceiver);
    }
}

}  // namespace tw
