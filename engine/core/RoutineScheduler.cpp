/*
 * Drives coroutines from two queues, one for waits within the frame and one for the end of it.
 * Start runs a coroutine up to its first wait; each co_await then goes through Suspend, which
 * stamps the frame and both clocks on the state and queues it. ResumeQueue asks Ready which waits
 * are over and hands those to Resume. Every ending goes through Finish, which destroys the
 * coroutine frame once and updates the counters that RunningCount and the repeated passes read.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace tw {

namespace {
using StatePtr = std::shared_ptr<detail::RoutineState>;

struct SchedulerState {
    // The queues hold the owning pointers of waiting routines; components and Coroutine handles
    // keep weak ones, so a state dropped here is freed once it has no other user.
    std::vector<StatePtr> frameWaits;  // in the order the waits began
    std::vector<StatePtr> endOfFrameWaits;
    size_t running = 0;
    size_t finished = 0;  // ever, to notice ends during a step
};

SchedulerState& S() {
    static SchedulerState* state = new SchedulerState();
    return *state;
}

void StopState(const StatePtr& s);

// The finished flag is set before anything is released, so a destructor that stops this same
// routine again returns at once and the counters change once.
void Finish(detail::RoutineState& s) {
    if (s.finished)
        return;
    s.finished = true;
    --S().running;
    ++S().finished;
    // A nested routine is part of this one.
    if (StatePtr nested = s.nested.lock())
        StopState(nested);
    // The handle is taken out of the state first, so code run by the destructors can't reach the
    // dying frame through it.
    Routine::Handle h = std::exchange(s.handle, {});
    // Locals are released here; their destructors may stop other routines.
    if (h)
        h.destroy();
}

void StopState(const StatePtr& s) {
    if (!s || s->finished)
        return;
    // A frame that is executing can't be destroyed. The request is noted and Resume acts on it
    // when control comes back.
    if (s->running) {
        s->stopRequested = true;
    } else {
        Finish(*s);
    }
}

void Resume(const StatePtr& s) {
    if (s->finished)
        return;
    // With the owner gone the routine ends without running another line of its body.
    if (!s->ownerRef) {
        Finish(*s);
        return;
    }
    s->running = true;
    s->handle.resume();
    s->running = false;
    // Tested before the stop request, so an exception from a routine that was also asked to stop
    // is still logged. The promise stored the exception; rethrowing it makes it current for the
    // logger.
    if (s->handle.done()) {
        if (std::exception_ptr error = s->handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (...) {
                Lifecycle::LogCurrentException("a routine", s->ownerRef.Get());
            }
        }
        Finish(*s);
    } else if (s->stopRequested) {
        Finish(*s);
    }
}

bool Ready(detail::RoutineState& s) {
    using Kind = detail::Wait::Kind;
    const detail::Wait& w = s.wait;
    switch (w.kind) {
        case Kind::NextFrame:
        case Kind::EndOfFrame:
            return true;
        case Kind::GameSeconds:
            // The difference is taken in double and then narrowed. A wait of 0.5 begun at 10.0 is
            // not over at 10.25 (0.25) and is over at 10.5. Zero or negative seconds are over at
            // once, but the frame test in ResumeQueue still applies.
            return static_cast<float>(Time::GameTimeAsDouble() - s.waitGameStart) >= w.seconds;
        case Kind::RealSeconds:
            return static_cast<float>(Time::RealtimeAsDouble() - s.waitRealStart) >= w.seconds;
        case Kind::Until:
        case Kind::While: {
            // An empty predicate ends the wait, since calling an empty std::function would throw.
            if (!w.predicate)
                return true;
            bool value = w.predicate();
            return w.kind == Kind::Until ? value : !value;
        }
        case Kind::Routine: {
            StatePtr other = w.routine.lock();
            // An expired or empty handle counts as ended, so waiting for it lasts until the next
            // frame step.
            return !other || other->finished;
        }
        case Kind::Operation:
            return !w.operation || w.operation->IsDone();
    }
    return true;
}

// Resumes the waits that were queued when the step began and are over. A routine that
// waits for another one that ends in this step resumes in this step too, even when it
// was passed over before the other ended.
void ResumeQueue(std::vector<StatePtr>& queue, bool endOfFrame) {
    int frame = Time::FrameCount();
    // Waits queued by routines resumed below land past n and are left for a later step.
    size_t n = queue.size();
    auto pass = [&](bool routineWaitsOnly) {
        for (size_t i = 0; i < n; ++i) {
            // A copy, because resuming can grow the queue and move its elements, and the slot is
            // cleared while the routine still runs.
            StatePtr s = queue[i];
            if (!s || s->finished) {
                queue[i] = nullptr;
                continue;
            }
            // A wait begun in frame 7 is skipped by frame 7's frame step and considered in frame
            // 8; an end-of-frame wait begun in frame 7 is taken in frame 7.
            if (endOfFrame ? s->waitFrame > frame : s->waitFrame >= frame)
                continue;
            if (routineWaitsOnly && s->wait.kind != detail::Wait::Kind::Routine)
                continue;
            bool ready = false;
            try {
                ready = Ready(*s);
            } catch (...) {
                Lifecycle::LogCurrentException("a routine's wait", s->ownerRef.Get());
                queue[i] = nullptr;
                StopState(s);
                continue;
            }
            if (!ready)
                continue;
            // Cleared before resuming, since the routine may queue itself again at the back.
            queue[i] = nullptr;
            Resume(s);
        }
    };
    size_t finished = S().finished;
    pass(false);
    // Say A waits for B, B for C, and C ends in the first pass. The next pass resumes B; if B
    // ends, another pass resumes A. The loop stops after a pass in which nothing ended.
    while (!endOfFrame && S().finished != finished) {
        finished = S().finished;
        pass(true);
    }
    queue.erase(std::remove(queue.begin(), queue.end(), nullptr), queue.end());
}
}  // namespace

Coroutine RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid())
        return {};
    auto s = std::make_shared<detail::RoutineState>();
    s->handle = routine.Release();
    // Set before the first resume: each awaiter copies this pointer from the promise.
    s->handle.promise().state = s.get();
    s->owner = &owner;
    s->ownerRef = Ref<Component>(&owner);
    ++S().running;
    // Ended entries are dropped while the list is short enough to walk.
    auto& list = owner.mRoutines;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const std::weak_ptr<detail::RoutineState>& w) {
                                  StatePtr p = w.lock();
                                  return !p || p->finished;
                              }),
               list.end());
    // Listed before it runs, so StopAllOf called from its first stretch finds it.
    list.push_back(s);
    Coroutine handle(s);
    Resume(s);
    return handle;
}

void RoutineScheduler::Stop(const Coroutine& routine) {
    StopState(routine.State().lock());
}

void RoutineScheduler::StopAllOf(Component& owner) {
    if (owner.mRoutines.empty())
        return;
    std::vector<std::weak_ptr<detail::RoutineState>> list;
    // Swapped out first, because destructors run by the stops may change the owner's list.
    list.swap(owner.mRoutines);
    for (const auto& w : list)
        StopState(w.lock());
}

void RoutineScheduler::Suspend(detail::RoutineState& state, detail::Wait wait) {
    state.wait = std::move(wait);
    state.waitFrame = Time::FrameCount();
    state.waitGameStart = Time::GameTimeAsDouble();
    state.waitRealStart = Time::RealtimeAsDouble();
    SchedulerState& s = S();
    auto& queue =
        state.wait.kind == detail::Wait::Kind::EndOfFrame ? s.endOfFrameWaits : s.frameWaits;
    // Needs a state that is already owned by a shared_ptr, as Start makes it.
    queue.push_back(state.shared_from_this());
}

void RoutineScheduler::ResumeFrameWaits() {
    ResumeQueue(S().frameWaits, false);
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    ResumeQueue(S().endOfFrameWaits, true);
}

size_t RoutineScheduler::RunningCount() {
    return S().running;
}

void RoutineScheduler::Reset() {
    SchedulerState& s = S();
    // Holds the states while they are stopped and keeps the loop apart from queues that
    // destructors may touch.
    std::vector<StatePtr> all;
    all.swap(s.frameWaits);
    for (auto& e : s.endOfFrameWaits)
        all.push_back(e);
    s.endOfFrameWaits.clear();
    for (auto& e : all)
        StopState(e);
}

// The awaiters and the promise's waits that need the scheduler.

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    RoutineScheduler::Suspend(*state, std::move(wait));
}

detail::WaitAwaiter Routine::promise_type::await_transform(const Coroutine& other) {
    detail::Wait w = detail::Wait::Of(detail::Wait::Kind::Routine);
    // The wait would otherwise never end, as the routine can't finish while it waits for itself.
    if (other.State().lock().get() == state) {
        Log::Error("A routine cannot wait for itself; it waits for the next frame instead");
        w.kind = detail::Wait::Kind::NextFrame;
    }
    w.routine = other.State();
    return Make(std::move(w));
}

detail::WaitAwaiter Routine::promise_type::await_transform(Routine&& nested) {
    detail::Wait w = detail::Wait::Of(detail::Wait::Kind::Routine);
    Component* owner = state->ownerRef.Get();
    if (owner && owner->GetGameObject() && owner->GetGameObject()->IsLive() && nested.Valid()) {
        // Runs the nested routine to its first wait before the outer one is queued. If the owner
        // is gone or not live, the wait keeps an empty routine, which Ready treats as over.
        Coroutine c = RoutineScheduler::Start(*owner, std::move(nested));
        w.routine = c.State();
        state->nested = c.State();
    }
    return Make(std::move(w));
}

bool Coroutine::IsRunning() const {
    StatePtr s = mState.lock();
    // True for a suspended routine as well as for one that is executing.
    return s && !s->finished;
}

Component* Coroutine::Owner() const {
    StatePtr s = mState.lock();
    return s && !s->finished ? s->ownerRef.Get() : nullptr;
}

}  // namespace tw
