#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Coroutine.h"

namespace tw {

// What a routine can wait for. A wait that begins during frame N resumes in frame N+1
// at the earliest (the end-of-frame wait resumes at the end of frame N), and routines
// whose waits are over resume in the order they began waiting.
struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {  // game time: stands still at time scale 0
    float seconds;
};
struct WaitForSecondsRealtime {  // real time: goes on at time scale 0
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

namespace detail {

struct RoutineState;

struct Wait {
    enum class Kind {
        NextFrame,
        EndOfFrame,
        GameSeconds,
        RealSeconds,
        Until,
        While,
        Routine,
        Operation
    };
    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
    std::function<bool()> predicate;
    std::weak_ptr<RoutineState> routine;
    std::shared_ptr<AsyncOperation> operation;

    static Wait Of(Kind kind, float seconds = 0.0f, std::function<bool()> predicate = {}) {
        Wait w;
        w.kind = kind;
        w.seconds = seconds;
        w.predicate = std::move(predicate);
        return w;
    }
};

// Registers the wait with the scheduler when the routine suspends.
struct WaitAwaiter {
    RoutineState* state;
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace detail

// The return type of a routine function:
//
//     tw::Routine Blink(tw::Ref<Lamp> lamp) {
//         co_await tw::WaitForSeconds{0.5f};
//         if (!lamp) co_return;  // handles are tested after every wait
//         ...
//     }
//     lamp->StartCoroutine(Blink(lamp));
//
// Routine functions take their arguments by value: the frame outlives the caller's
// locals. Lambdas with captures must not be routines (captures die with the lambda).
class Routine {
  public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        detail::WaitAwaiter await_transform(WaitForNextFrame) { return Make(detail::Wait()); }
        detail::WaitAwaiter await_transform(WaitForEndOfFrame) {
            return Make(detail::Wait::Of(detail::Wait::Kind::EndOfFrame));
        }
        detail::WaitAwaiter await_transform(WaitForSeconds w) {
            return Make(detail::Wait::Of(detail::Wait::Kind::GameSeconds, w.seconds));
        }
        detail::WaitAwaiter await_transform(WaitForSecondsRealtime w) {
            return Make(detail::Wait::Of(detail::Wait::Kind::RealSeconds, w.seconds));
        }
        detail::WaitAwaiter await_transform(WaitUntil w) {
            return Make(detail::Wait::Of(detail::Wait::Kind::Until, 0.0f, std::move(w.predicate)));
        }
        detail::WaitAwaiter await_transform(WaitWhile w) {
            return Make(detail::Wait::Of(detail::Wait::Kind::While, 0.0f, std::move(w.predicate)));
        }
        // Another routine: ends when that one ends (returns or is stopped).
        detail::WaitAwaiter await_transform(const Coroutine& other);
        // A nested routine: started at once on the same component, awaited, and stopped
        // together with this one.
        detail::WaitAwaiter await_transform(Routine&& nested);
        template <class T>
        requires std::is_base_of_v<AsyncOperation, T> detail::WaitAwaiter await_transform(
            const std::shared_ptr<T>& op) {
            detail::Wait w = detail::Wait::Of(detail::Wait::Kind::Operation);
            w.operation = op;
            return Make(std::move(w));
        }

      private:
        detail::WaitAwaiter Make(detail::Wait w) {
            return detail::WaitAwaiter{state, std::move(w)};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            mHandle = std::exchange(other.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(mHandle); }
    // Hands the frame to the scheduler.
    Handle Release() { return std::exchange(mHandle, {}); }

  private:
    explicit Routine(Handle h) : mHandle(h) {}
    void Reset() {
        if (mHandle)
            mHandle.destroy();
        mHandle = {};
    }
    Handle mHandle;
};

}  // namespace tw
