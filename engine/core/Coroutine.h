#pragma once

#include <memory>

namespace tw {

class Component;

namespace detail {
struct RoutineState;
}

// Handle of a started routine: stops it, tells whether it still runs, and can be
// awaited by another routine. An empty handle stands for a routine that never started.
class Coroutine {
  public:
    Coroutine() = default;
    explicit Coroutine(const std::shared_ptr<detail::RoutineState>& state)
        : mState(state), mSet(state != nullptr) {}

    // True when this handle was given for a started routine (ended or not).
    explicit operator bool() const { return mSet; }
    bool IsRunning() const;
    // The component it runs on, or null once it has ended.
    Component* Owner() const;

    bool operator==(const Coroutine& other) const {
        return !mState.owner_before(other.mState) && !other.mState.owner_before(mState);
    }

    const std::weak_ptr<detail::RoutineState>& State() const { return mState; }

  private:
    std::weak_ptr<detail::RoutineState> mState;
    bool mSet = false;
};

}  // namespace tw
