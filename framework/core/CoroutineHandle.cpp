/*
 * Starts the routine through CoroutineManager on construction and keeps the returned handle, which
 * Stop passes back.
 */
#include "framework/core/CoroutineHandle.h"

#include "framework/core/CoroutineManager.h"

namespace Skerrow {

CoroutineHandle::CoroutineHandle(tw::Routine rEnumerator)
    : mCoroutine(CoroutineManager::Start(std::move(rEnumerator))) {}

void CoroutineHandle::Stop() {
    if (mCoroutine)
        CoroutineManager::Stop(mCoroutine);
}

}  // namespace Skerrow
