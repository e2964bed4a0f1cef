#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "engine/reflect/Value.h"
#include "framework/core/Debugger.h"
#include "framework/core/ReflectExtension.h"

namespace Skerrow {

// A plain object that exists once, built on first access through reflection
// construction (T must be registered with a public constructor).
template <class T>
class TSingleton : public tw::Reflected {
  public:
    static inline std::shared_ptr<T> GInstance;
    static inline std::recursive_mutex GInstanceLock;

    // A plain reference test: a disposed object still counts as present.
    static T* Instance() {
        if (GInstance)
            return GInstance.get();
        return CreateInstance({});
    }

    static T* CreateInstance(const std::vector<tw::Value>& args) {
        std::lock_guard<std::recursive_mutex> lock(GInstanceLock);
        if (!GInstance) {
            // A constructor that reads its own Instance would otherwise recurse forever.
            Debugger::AssertE(!sConstructing, "{0}.Instance read while it is being constructed",
                              tw::TypeOf<T>() ? tw::TypeOf<T>()->FullName() : typeid(T).name());
            sConstructing = true;
            try {
                GInstance = ReflectExtension::Construct<T>(args);
            } catch (...) {
                sConstructing = false;
                throw;
            }
            sConstructing = false;
        }
        return GInstance.get();
    }

    static void DestroyInstance() {
        if (!GInstance)
            return;
        std::lock_guard<std::recursive_mutex> lock(GInstanceLock);
        if (GInstance) {
            GInstance->Dispose();
            GInstance.reset();
        }
    }

    virtual void Dispose() {}

  private:
    static inline bool sConstructing = false;
};

}  // namespace Skerrow
