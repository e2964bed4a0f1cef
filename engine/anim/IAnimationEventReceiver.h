#pragma once

#include <string_view>

namespace tw {

class Object;

// What an animation event carries; the texts live as long as the call.
struct AnimationEvent {
    std::string_view functionName;
    std::string_view stringParameter;
    Object* objectReferenceParameter = nullptr;
    std::string_view stateName;
    // Seconds into the state.
    float time = 0.0f;
};

// Implemented by components that take the events of an Animator on their object; every
// such component of the object gets each event, enabled or not, in component order.
class IAnimationEventReceiver {
  public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace tw
