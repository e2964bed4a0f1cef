#pragma once

namespace Game::Tidewend {

class DestructiblePlayerComponent;
class IPickableObject;

// What the item behaviours and the pick-ups ask of the world module. The world module implements it
// and installs itself while it is set up.
class IWorldModel {
  public:
    virtual ~IWorldModel() = default;

    // The installed world, or null.
    static IWorldModel* Current();
    // Null uninstalls.
    static void SetCurrent(IWorldModel* rWorld);

    // The destructible of the registered player; null while no player is registered.
    virtual DestructiblePlayerComponent* CPlayerDestructible() = 0;
    // The one path by which a world object's items enter the inventory.
    virtual void PlayerPick(IPickableObject& rPickableObject, bool bForce) = 0;
};

}  // namespace Game::Tidewend
