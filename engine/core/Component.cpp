/*
 * Carries out the parts of a component that depend on its owning object: name, tag and transform
 * are read through it, while enabling and routines are passed on to Lifecycle and
 * RoutineScheduler. Destruction runs the lifecycle step, takes the component out of its object's
 * list and leaves the memory with DestroyQueue.
 */
#include "engine/core/Component.h"

#include "engine/core/DestroyQueue.h"
#include "engine/core/Format.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"

namespace tw {

namespace {
// GetTag returns a reference, so the fallback has to be a string that outlives the call.
const std::string kUntagged = "Untagged";
}

Component::~Component() = default;

Transform* Component::GetTransform() const {
    return mGameObject ? mGameObject->GetTransform() : nullptr;
}

const std::string& Component::GetName() const {
    return mGameObject ? mGameObject->GetName() : Object::GetName();
}

void Component::SetName(std::string name) {
    if (mGameObject) {
        mGameObject->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

const std::string& Component::GetTag() const {
    return mGameObject ? mGameObject->GetTag() : kUntagged;
}

bool Component::CompareTag(std::string_view tag) const {
    return GetTag() == tag;
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && !mDestroying && mGameObject && mGameObject->IsLive() && IsEnabledSelf();
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!routine.Valid())
        return {};
    // The enabled flag is not tested here, unlike in IsActiveAndEnabled, so a disabled component
    // on an active object can still start routines.
    if (!IsAlive() || mDestroying || !mGameObject || !mGameObject->IsLive()) {
        Log::Error(Format("Coroutine couldn't be started because the game object '{0}' is inactive",
                          GetName()),
                   this);
        return {};
    }
    return RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& routine) {
    // An ended routine has a null owner, so it fails this test just like one started on another
    // component.
    if (routine.Owner() == this)
        RoutineScheduler::Stop(routine);
}

void Component::StopAllCoroutines() {
    RoutineScheduler::StopAllOf(*this);
}

bool Component::AnswersMessage(std::string_view name) const {
    for (const auto& m : mMessages) {
        if (m.first == name)
            return true;
    }
    return false;
}

void Component::AnswerMessage(std::string name, std::function<void()> handler) {
    // The wrapper drops the text so that both overloads share one list. An empty handler is not
    // registered, and a repeated name adds another entry.
    if (handler)
        mMessages.emplace_back(std::move(name),
                               [h = std::move(handler)](const std::string&) { h(); });
}

void Component::AnswerMessage(std::string name, std::function<void(const std::string&)> handler) {
    if (handler)
        mMessages.emplace_back(std::move(name), std::move(handler));
}

void Component::EnabledChanged() {
    Lifecycle::EnabledChanged(*this);
}

void Component::DestroyNow() {
    if (mDestroying)
        return;
    if (!mGameObject) {
        mDestroying = true;
        MarkDestroyed();
        return;
    }
    Lifecycle::ComponentDestroying(*this);
    auto& list = mGameObject->mComponents;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            // Ownership is moved out before the erase; otherwise erasing would delete this object
            // in the middle of its own method.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            ++mGameObject->mComponentsVersion;
            MarkDestroyed();
            DestroyQueue::Bury(std::move(owned));
            return;
        }
    }
    MarkDestroyed();
}

}  // namespace tw
