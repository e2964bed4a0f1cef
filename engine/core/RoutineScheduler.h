#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace tw {

class Component;

namespace detail {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    Wait wait;
    int waitFrame = 0;
    double waitGameStart = 0.0;
    double waitRealStart = 0.0;
    std::weak_ptr<RoutineState> nested;  // a routine awaited through co_await Routine
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

}  // namespace detail

// Runs the routines of every component. Frame waits resume at one point of the frame
// (after the updates), end-of-frame waits at the end of the frame; both in the order the
// waits began. Routines stop with their owner's object (destroyed or deactivated).
class RoutineScheduler {
  public:
    // Runs the routine up to its first wait at once. The owner must be alive.
    static Coroutine Start(Component& owner, Routine routine);
    // Ends a routine; an ended or empty one is left alone. A routine that stops itself
    // (or its object) ends when it next waits.
    static void Stop(const Coroutine& routine);
    static void StopAllOf(Component& owner);

    static void ResumeFrameWaits();
    static void ResumeEndOfFrameWaits();

    // Routines that have started and not ended.
    static size_t RunningCount();
    // Ends every routine (engine reset).
    static void Reset();

    // Called by the awaiters.
    static void Suspend(detail::RoutineState& state, detail::Wait wait);
};

}  // namespace tw
