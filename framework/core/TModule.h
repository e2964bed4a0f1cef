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

    // Appended to the module list, then restored and set up, all under the lock.
    static T* CreateInstance() {
        return CreateOnce(GInstance, GInstanceLock, [](T* loaded) {
            InstanceList.push_back(loaded);
            loaded->Initialize();
        });
    }
};

}  // namespace Skerrow
