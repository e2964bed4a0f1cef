#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/core/CoroutineObject.h"

namespace Skerrow {

// Routines for code that is not a scene component, on one shared hidden host. The host
// is made on first use; it is hidden, never saved, never unloaded with unused assets and
// survives scene loads. Should the engine destroy it, its routines end with it and the
// next Start makes a new one.
class CoroutineManager {
  public:
    static inline tw::Ref<CoroutineObject> GCoroutineObject;

    // Runs the routine up to its first wait at once; an empty handle when it could not
    // be started.
    static tw::Coroutine Start(tw::Routine rEnumerator);
    // Stops a routine started on the host; others are ignored.
    static void Stop(const tw::Coroutine& rCoroutine);

  private:
    static CoroutineObject* Host();
};

}  // namespace Skerrow
