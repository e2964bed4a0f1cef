#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Game::Tidewend {

class DestructiblePlayerComponent;
class IPickableObject;
class Item;

// What the item behaviours and the pick-ups ask of the world module. The world module implements it
// and installs itself while it is set up.
class IWorldModel {
  public:
    virtual ~IWorldModel() = default;

    // The installed world, or null.
    static IWorldModel* Current();
    // Null uninstalls.
    static void SetCurrent(IWorldModel* rWorld);
    // Made on first use by the factory that the world folder installs when it registers;
    // without one, the installed world.
    static IWorldModel* Get();
    static void SetFactory(IWorldModel* (*rFactory)());

    // The destructible of the registered player; null while no player is registered.
    virtual DestructiblePlayerComponent* CPlayerDestructible() = 0;
    // The one path by which a world object's items enter the inventory.
    virtual void PlayerPick(IPickableObject& rPickableObject, bool bForce) = 0;
    // Loot spilled around rPosition: every unit on its own when bIsSingle.
    virtual void DoSpawnSpileItem(const tw::Vector3& rPosition, const tw::Vector3& rForce,
                                  const std::vector<Item>& rItemList, bool bIsSingle,
                                  float fRange) = 0;
};

}  // namespace Game::Tidewend
