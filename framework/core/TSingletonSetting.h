#pragma once

#include <mutex>

#include "engine/core/Object.h"
#include "framework/core/SingletonSetting.h"

namespace Skerrow {

// The one instance of settings asset T, loaded on first access and then initialised.
template <class T>
class TSingletonSetting : public SingletonSetting {
  public:
    static inline tw::Ref<T> GInstance;
    // Re-entrant: Initialize may read Instance of its own class and of others.
    static inline std::recursive_mutex GInstanceLock;

    // Fast path: one liveness test, no lock, no allocation.
    static T* Instance() {
        if (T* p = GInstance.Get())
            return p;
        return CreateInstance();
    }

    static T* CreateInstance() {
        return CreateOnce(GInstance, GInstanceLock, [](T* loaded) {
            loaded->Pin();
            loaded->Initialize();
        });
    }

    static void DestroyInstance();
};

}  // namespace Skerrow

#include "engine/resources/Resources.h"

namespace Skerrow {
template <class T>
void TSingletonSetting<T>::DestroyInstance() {
    if (!GInstance)
        return;
    std::lock_guard<std::recursive_mutex> lock(GInstanceLock);
    if (T* p = GInstance.Get())
        tw::Resources::Destroy(p);
    GInstance = tw::Ref<T>();
}
}  // namespace Skerrow
