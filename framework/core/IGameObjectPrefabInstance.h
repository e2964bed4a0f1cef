#pragma once

#include <string>

namespace tw {
class GameObject;
}

namespace Skerrow {

// What a pool hands out: a component of the pooled object. Interfaces that extend this
// one, and classes that implement it next to another such interface, inherit it
// virtually, so that an object holds it once and every search finds it.
class IGameObjectPrefabInstance {
  public:
    virtual ~IGameObjectPrefabInstance() = default;

    // The name of the template, and so of the pool, the object came from.
    virtual const std::string& PrefabName() const = 0;
    virtual void SetPrefabName(std::string rName) = 0;
    virtual tw::GameObject* GO() const = 0;
    virtual void OnAlloc() = 0;
    virtual void OnFree() = 0;
};

}  // namespace Skerrow
