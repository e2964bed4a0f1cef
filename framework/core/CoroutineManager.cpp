/*
 * Runs routines on one host object that Host finds or makes; the static reference reads as null
 * once that object is destroyed.
 */
#include "framework/core/CoroutineManager.h"

#include "engine/core/GameObject.h"

namespace Skerrow {

CoroutineObject* CoroutineManager::Host() {
    if (CoroutineObject* host = GCoroutineObject.Get())
        return host;
    tw::GameObject* go = tw::GameObject::Create("CoroutineObject");
    go->SetHideFlags(tw::HideFlags::HideAndDontSave);
    tw::Object::DontDestroyOnLoad(go);
    GCoroutineObject = go->AddComponent<CoroutineObject>();
    return GCoroutineObject.Get();
}

tw::Coroutine CoroutineManager::Start(tw::Routine rEnumerator) {
    if (CoroutineObject* host = Host())
        return host->StartCoroutine(std::move(rEnumerator));
    return {};
}

void CoroutineManager::Stop(const tw::Coroutine& rCoroutine) {
    // Reads the reference directly rather than through Host, so stopping never creates a host.
    if (CoroutineObject* host = GCoroutineObject.Get())
        host->StopCoroutine(rCoroutine);
}

}  // namespace Skerrow
