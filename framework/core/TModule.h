#pragma once

#include <mutex>

#include "engine/core/Object.h"
#include "framework/core/Module.h"

namespace Skerrow {

// The one module of class T: created on first access, registered, restored, set up.
template <class T>
class TModule : public Module {
  public:
    static inline tw::Ref<T> GInstance;
    static inline std::recursive_mutex GInstanceLock;

    static T* Instance() {
        if (T* p = GInstance.Get())
            return p;
        return CreateInstance();
    }

    static T* CreateInstance() {
        std::lock_guard<std::recursive_mutex> lock(GInstanceLock);
        if (T* p = GInstance.Get())
            return p;
        T* loaded = SingletonSetting::Load<T>();
        GInstance = tw::Ref<T>(loaded);
        if (tw::IsAlive(loaded)) {
            InstanceList.push_back(loaded);
            loaded->Initialize();
        }
        return GInstance.Get();
    }
};

}  // namespace Skerrow
