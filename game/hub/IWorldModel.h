#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {
class Transform;
class WaterSurface;
struct Bounds;
}  // namespace tw

namespace Skerrow::WorldGenerator {
class IslandGeneratorSetting;
}  // namespace Skerrow::WorldGenerator

namespace Game::Tidewend {

using Skerrow::WorldGenerator::IslandGeneratorSetting;

class CharacterPlayer;
class DataItemTool;
class DestructibleAttackShapeComponent;
class DestructibleAttackShapePlayerComponent;
class DestructibleComponent;
class DestructiblePlayerComponent;
class EffectPrefab;
class IPickableObject;
class IslandPrefab;
class Item;
class SpawnAttackShape;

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
    // An effect of the pool under rEffectName at rPosition that returns to its pool after
    // its life; null when none came.
    virtual EffectPrefab* DoSpawnEffectAutoFree(const std::string& rEffectName,
                                                const tw::Vector3& rPosition) = 0;
    // An attack volume of the pool under the shape's Prefab, set up on rDestructible and
    // spawned; null when none came.
    virtual DestructibleAttackShapeComponent* DoSpawnAttackShape(
        DestructibleComponent* rDestructible, const SpawnAttackShape& rSpawnAttackShape,
        int32_t nHitLayerMask) = 0;
    // The player's swing with the held tool's row; null when none came.
    virtual DestructibleAttackShapePlayerComponent* DoSpawnAttackShape(DataItemTool* rDataTool,
                                                                       float fMstHurtRate,
                                                                       int32_t nLoggingHurt,
                                                                       int32_t nMiningHurt) = 0;

    // The player's side. A world that has none answers as the game does before a player
    // exists: control allowed, nothing under the player.

    // The player controller registers itself when it starts and null when it goes.
    virtual void OnSpawnPlayer(CharacterPlayer* rPlayer) { (void)rPlayer; }
    virtual bool AllowControl() const { return true; }
    virtual bool AllowControlCamera() const { return true; }
    // The player steers the ship instead of walking.
    virtual bool InControlShip() const { return false; }
    // True without a player.
    virtual bool PlayerInShip() const { return true; }
    virtual bool PlayerInWater() const { return false; }
    virtual bool PlayerInIsland() const { return false; }
    // rPosition lies within the high-frequency distance of the player, where objects follow
    // the waves; false without a player.
    virtual bool CheckFromPlayerDistanceReachHighFrequencyDistance(
        const tw::Vector3& rPosition) const {
        (void)rPosition;
        return false;
    }

    // What a ground probe of the player meets under it.
    // The building root of the ship among the parents of rHit, or null.
    virtual tw::Transform* FindShipBuildingRoot(const tw::Transform& rHit) {
        (void)rHit;
        return nullptr;
    }
    struct IslandGround {
        // The island among the parents of the hit; none when no island holds it.
        tw::Ref<IslandPrefab> Island;
        // The island's own transform, which the player rides.
        tw::Transform* Transform = nullptr;
        IslandGeneratorSetting* Setting = nullptr;
    };
    virtual IslandGround FindIsland(const tw::Transform& rHit) {
        (void)rHit;
        return {};
    }
    // What the world objects read of the world. Without a world module: no water, no
    // player, the origin.
    virtual tw::Vector3 PlayerPosition() const { return tw::Vector3(); }
    virtual tw::Vector3 ShipPosition() const { return tw::Vector3(); }
    // Taken as it is, not normalised; +z without a world module.
    virtual tw::Vector3 WindDirection() const { return tw::Vector3(0.0f, 0.0f, 1.0f); }
    // The shark's hold on the registered ship, which stops its sailing; false and nothing
    // without a ship.
    virtual bool ShipSharkDrop() const { return false; }
    virtual void SetShipSharkDrop(bool bSharkDrop) { (void)bSharkDrop; }
    // Each item, cloned, dropped on one point in front of the player; nothing without a
    // world module.
    virtual void DoSpawnItemFromPlayer(const std::vector<Item>& rItemList) { (void)rItemList; }
    virtual tw::WaterSurface* WorldWater() const { return nullptr; }
    // The registered player's transform, or null.
    virtual tw::Transform* PlayerTransform() const { return nullptr; }
    // Every unit on its own, dropped on the top face of rBounds; rPosition is not used.
    virtual void DoSpawnSpileItemInBounds(const tw::Bounds& rBounds, const tw::Vector3& rPosition,
                                          const tw::Vector3& rForce,
                                          const std::vector<Item>& rItemList) {
        (void)rBounds;
        (void)rPosition;
        (void)rForce;
        (void)rItemList;
    }
    // Sets the island's landed flag; true when it was not set (the first landing).
    virtual bool MarkPlayerLanded(IslandPrefab& rIsland) {
        (void)rIsland;
        return false;
    }
};

}  // namespace Game::Tidewend
