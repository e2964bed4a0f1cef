/*
 * Gives each object an id and a shared Life block through which handles learn that it is gone.
 * Destroy defers the work to DestroyQueue, while DestroyImmediate runs DestroyNow in the call.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/DestroyQueue.h"
#include "engine/core/SceneManager.h"

namespace tw {

namespace {
// Starts at 1, leaving 0 to mean no object in log entries.
std::atomic<int> gNextInstanceId{1};
}

Object::Object() : mInstanceId(gNextInstanceId++), mLife(std::make_shared<detail::Life>()) {
    mLife->object = this;
}

Object::~Object() {
    mLife->alive = false;
    mLife->object = nullptr;
}

void Object::MarkDestroyed() {
    mLife->alive = false;
}

void Object::DestroyNow() {
    MarkDestroyed();
}

void Object::Destroy(Object* obj) {
    // The flag keeps an object from being queued twice.
    if (!tw::IsAlive(obj) || obj->mDestroyQueued)
        return;
    obj->mDestroyQueued = true;
    DestroyQueue::Add(obj);
}

void Object::DestroyImmediate(Object* obj) {
    if (!tw::IsAlive(obj))
        return;
    obj->DestroyNow();
}

void Object::DontDestroyOnLoad(Object* obj) {
    SceneManager::KeepThroughLoads(obj);
}

}  // namespace tw
