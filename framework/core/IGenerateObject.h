#pragma once

namespace Skerrow {

// An object placed into the world and removed from it by its owner. Inherited virtually
// (see IGameObjectPrefabInstance).
class IGenerateObject {
  public:
    virtual ~IGenerateObject() = default;

    virtual void OnSpawn() = 0;
    virtual void OnDied() = 0;
};

}  // namespace Skerrow
