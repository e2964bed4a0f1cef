#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"

namespace Skerrow {

// One routine on the shared host, started when the handle is made.
class CoroutineHandle {
  public:
    explicit CoroutineHandle(tw::Routine rEnumerator);

    // Stops the routine; nothing without one.
    void Stop();
    // For another routine to wait on (co_await handle.WaitCoroutine()).
    const tw::Coroutine& WaitCoroutine() const { return mCoroutine; }

  private:
    tw::Coroutine mCoroutine;
};

}  // namespace Skerrow
