#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/TModule.h"
#include "game/hub/IWorldModel.h"
#include "game/items/Item.h"

namespace Game::Tidewend {

class CharacterPlayer;
class DataItemTool;
class DestructibleAttackShapeComponent;
class DestructibleAttackShapePlayerComponent;
class DestructibleComponent;
class DestructiblePlayerComponent;
class EffectPrefab;
struct Hurt;
class IPickableObject;
class PhysicsPick;
class SpawnAttackShape;

// The persistent module of the ocean world, where the world's scene components and the
// gameplay code meet: the registered player, the positions, the island bookkeeping and
// the services that put dropped items into the world. The registrations of the player,
// ship and world controller, the pause counter and the pick-up join it with the scene
// components that use them.
class MWorld : public Skerrow::TModule<MWorld> {
  public:
    // Set at construction; nothing reads it.
    bool Runing = true;

  private:
    int32_t mPauseNum = 0;

  public:
    // The registered player controller, or none.
    tw::Ref<CharacterPlayer> CPlayer;
    // The health component of the registered player, or none.
    tw::Ref<DestructiblePlayerComponent> CPlayerDestructible;
    tw::Vector3 PlayerPosition;
    tw::Vector3 WindDirection{0.0f, 0.0f, 1.0f};
    float WindSpeed = 1.0f;
    int32_t IslandNum = 0;
    float DayTime = 0.0f;
    int32_t GameTipIndex = 0;
    bool InControlShip = false;
    bool AllowControl = true;
    bool AllowControlCamera = true;
    std::string LastSpawnIslandName;
    int32_t LastSpawnIslandNum = 0;

  private:
    std::unique_ptr<PhysicsPick> mPhysicsPick;
    float mHighFrequencyDistance = 0.0f;

  public:
    tw::Vector3 ShipPosition;
    bool ShipStop = false;

    MWorld();
    ~MWorld() override;

    // Copies the settings the per-frame work reads.
    void Initialize() override;
    // With a live player: its position, and the pick-up candidates around it.
    void OnUpdate() override;

    // The player controller registers itself when it starts and none when it goes. The
    // new player is put 6 m above the ship's place, and its destructible shares the player
    // module's record.
    void OnSpawnPlayer(CharacterPlayer* rPlayer);
    // True without a player.
    bool PlayerInShip() const;
    // False without a player.
    bool PlayerInWater() const;
    bool PlayerInIsland() const;
    // Made at set-up; null before.
    PhysicsPick* GetPhysicsPick() const { return mPhysicsPick.get(); }

    // Modal panels raise the counter when they open and lower it when they close; the
    // game clock stands still while it is above 0.
    void DoPause();
    void DoPauseResume();
    void RefreshPauseState();
    int32_t PauseNum() const { return mPauseNum; }

    // The one path by which a world object's items enter the inventory: refused with a
    // tip when they do not all fit, unless forced (then what does not fit is lost). The
    // object leaves the world either way once taken.
    void PlayerPick(IPickableObject& rPickableObject, bool bForce);

    // A dropped-item object of the item row's template at rPosition, carrying rItem
    // alone. Nothing for an id without a row or a template name without a pool.
    void DoSpawnItem(const tw::Vector3& rPosition, const tw::Vector3& rForce, const Item& rItem);
    // Loot spilled around rPosition: every unit on its own (sharing the stack's dynamic
    // data) when bIsSingle, else one copy of each item.
    void DoSpawnSpileItem(const tw::Vector3& rPosition, const tw::Vector3& rForce,
                          const std::vector<Item>& rItemList, bool bIsSingle, float fRange);
    // Every unit on its own, dropped on the top face of rBounds; rPosition is not used.
    void DoSpawnSpileItem(const tw::Bounds& rBounds, const tw::Vector3& rPosition,
                          const tw::Vector3& rForce, const std::vector<Item>& rItemList);
    // rCenter raised by up to fRange and moved by up to fRange sideways; never lowered.
    static tw::Vector3 RandomUpOffset(const tw::Vector3& rCenter, float fRange);

    // An effect of the pool under rEffectName at rPosition, returned to its pool by its own
    // timer after LiveTime (made 1 when not above 0); its OnSpawn is not called.
    EffectPrefab* DoSpawnEffectAutoFree(const std::string& rEffectName,
                                        const tw::Vector3& rPosition);
    // An attack volume of the pool under the shape's Prefab: hit mask, set up on
    // rDestructible, spawned. Null when none came.
    DestructibleAttackShapeComponent* DoSpawnAttackShape(DestructibleComponent* rDestructible,
                                                         const SpawnAttackShape& rSpawnAttackShape,
                                                         int32_t nHitLayerMask);
    // The player's swing: the tool row's shape and hit layers, set up on the registered
    // player's destructible with the held item's damage. Null without a player or a volume.
    DestructibleAttackShapePlayerComponent* DoSpawnAttackShape(DataItemTool* rDataTool,
                                                               float fMstHurtRate,
                                                               int32_t nLoggingHurt,
                                                               int32_t nMiningHurt);

    // The world as the lower folders see it, the module made on first use.
    static IWorldModel* InstanceModel();

  private:
    // The registered destructible's events, raised again through the hub.
    void OnPlayerHit(DestructibleComponent* rAttack, DestructibleComponent* rSelf,
                     const Hurt& rHurt);
    void OnPlayerDied(DestructibleComponent* rAttack, DestructibleComponent* rSelf);

    // What the item behaviours read of the world, answered from this module.
    class WorldModel final : public IWorldModel {
      public:
        explicit WorldModel(MWorld& rOwner) : mOwner(rOwner) {}
        DestructiblePlayerComponent* CPlayerDestructible() override;
        void PlayerPick(IPickableObject& rPickableObject, bool bForce) override {
            mOwner.PlayerPick(rPickableObject, bForce);
        }
        void DoSpawnSpileItem(const tw::Vector3& rPosition, const tw::Vector3& rForce,
                              const std::vector<Item>& rItemList, bool bIsSingle,
                              float fRange) override {
            mOwner.DoSpawnSpileItem(rPosition, rForce, rItemList, bIsSingle, fRange);
        }
        EffectPrefab* DoSpawnEffectAutoFree(const std::string& rEffectName,
                                            const tw::Vector3& rPosition) override {
            return mOwner.DoSpawnEffectAutoFree(rEffectName, rPosition);
        }
        DestructibleAttackShapeComponent* DoSpawnAttackShape(
            DestructibleComponent* rDestructible, const SpawnAttackShape& rSpawnAttackShape,
            int32_t nHitLayerMask) override {
            return mOwner.DoSpawnAttackShape(rDestructible, rSpawnAttackShape, nHitLayerMask);
        }
        DestructibleAttackShapePlayerComponent* DoSpawnAttackShape(DataItemTool* rDataTool,
                                                                   float fMstHurtRate,
                                                                   int32_t nLoggingHurt,
                                                                   int32_t nMiningHurt) override {
            return mOwner.DoSpawnAttackShape(rDataTool, fMstHurtRate, nLoggingHurt, nMiningHurt);
        }
        void OnSpawnPlayer(CharacterPlayer* rPlayer) override { mOwner.OnSpawnPlayer(rPlayer); }
        bool AllowControl() const override { return mOwner.AllowControl; }
        bool AllowControlCamera() const override { return mOwner.AllowControlCamera; }
        bool InControlShip() const override { return mOwner.InControlShip; }
        bool PlayerInShip() const override { return mOwner.PlayerInShip(); }
        bool PlayerInWater() const override { return mOwner.PlayerInWater(); }
        bool PlayerInIsland() const override { return mOwner.PlayerInIsland(); }
        bool CheckFromPlayerDistanceReachHighFrequencyDistance(
            const tw::Vector3& rPosition) const override;
        tw::Transform* FindShipBuildingRoot(const tw::Transform& rHit) override;
        IslandGround FindIsland(const tw::Transform& rHit) override;
        bool MarkPlayerLanded(IslandPrefab& rIsland) override;

      private:
        MWorld& mOwner;
    };
    WorldModel mWorldModel{*this};
};

}  // namespace Game::Tidewend
