#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "framework/core/GOPool.h"
#include "framework/core/IGameObjectPrefabInstance.h"
#include "framework/core/TSingletonSetting.h"

namespace Skerrow {

// A settings asset that maps template names to pools; T is the concrete pool map.
template <class T>
class TGameObjectPool : public TSingletonSetting<T> {
  public:
    std::unordered_map<std::string, std::unique_ptr<GOPool>> NameToPrefabs;

    // Registers a template under its object's name. A dead template and a name that
    // is registered already are ignored: the first template of a name wins.
    void AddPrefab(tw::GameObject* rPrefab) {
        if (!tw::IsAlive(rPrefab))
            return;
        const std::string& name = rPrefab->GetName();
        if (NameToPrefabs.count(name) != 0)
            return;
        NameToPrefabs.emplace(name, std::make_unique<GOPool>(rPrefab, nullptr));
    }

    // Nothing, without a message, for an unregistered name.
    template <class T2>
    T2* TAlloc(const std::string& rPrefabName) {
        GOPool* pool = FindPool(rPrefabName);
        return pool ? pool->template TAlloc<T2>() : nullptr;
    }

    // An instance whose PrefabName is not registered is left as it is, still active.
    template <class T2>
    void TFree(T2* rPrefabInstance) {
        static_assert(std::is_base_of_v<IGameObjectPrefabInstance, T2>);
        if (rPrefabInstance == nullptr)
            return;
        if constexpr (std::is_polymorphic_v<T2>) {
            const auto* object = dynamic_cast<const tw::Object*>(rPrefabInstance);
            if (object != nullptr && !object->IsAlive())
                return;
        }
        if (GOPool* pool = FindPool(rPrefabInstance->PrefabName()))
            pool->TFree(rPrefabInstance);
    }

    GOPool* FindPool(const std::string& rPrefabName) const {
        auto it = NameToPrefabs.find(rPrefabName);
        return it == NameToPrefabs.end() ? nullptr : it->second.get();
    }
};

}  // namespace Skerrow
