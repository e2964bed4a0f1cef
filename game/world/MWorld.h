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

namespace tw {
class ProceduralSky;
class Transform;
class WaterSurface;
}  // namespace tw

namespace Game::Tidewend {

class Building;
class CharacterPlayer;
class DataItemTool;
class DestructibleAttackShapeComponent;
class DestructibleAttackShapePlayerComponent;
class DestructibleComponent;
class DestructiblePlayerComponent;
class EffectPrefab;
struct Hurt;
class IPickableObject;
class ItemSlot;
class PhysicsPick;
class SharkManager;
class ShipControl;
class SpawnAttackShape;
class WeatherControlV1;
class WorldControl;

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
    // The registered world controller, or none.
    tw::Ref<WorldControl> CWorld;
    float DayTime = 0.0f;
    int32_t GameTipIndex = 0;
    bool InControlShip = false;
    bool AllowControl = true;
    bool AllowControlCamera = true;
    // The functional building the player aims at, or none.
    tw::Ref<Building> RayBuilding;
    std::string LastSpawnIslandName;
    int32_t LastSpawnIslandNum = 0;

  private:
    std::unique_ptr<SharkManager> mSharkManager;
    std::unique_ptr<PhysicsPick> mPhysicsPick;
    std::unique_ptr<WeatherControlV1> mWeatherControl;
    float mHighFrequencyDistance = 0.0f;

  public:
    // The registered ship, or none.
    tw::Ref<ShipControl> CShip;
    tw::Vector3 ShipPosition;
    // Anchored.
    bool ShipStop = false;

    MWorld();
    ~MWorld() override;

    // Makes the shark manager, the pick-up finder and the weather control, and listens
    // for discarded items.
    void Initialize() override;
    // The player's position, aimed building and pick-up candidates; the ship's position;
    // then, with a world controller, the day time, the shark, the weather and the guide.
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
    SharkManager* GetSharkManager() const { return mSharkManager.get(); }
    WeatherControlV1* GetWeatherControl() const { return mWeatherControl.get(); }
    float HighFrequencyDistance() const { return mHighFrequencyDistance; }

    // The ship registers itself when it starts (put back at the saved place) and none when
    // it goes.
    void OnSpawnShip(ShipControl* rShip);
    // The world controller registers itself when it starts; its sky takes the saved time.
    void OnSpwanWorld(WorldControl* rWorld);

    // Within half the current island's size + 5 of it; false without an island.
    bool PlayerInIslandRange() const;
    // The ship within the whole island size + 5 of it; false without an island.
    bool ShipInIslandRange() const;
    bool ShipCanMove() const { return !ShipStop; }
    int32_t PlayerPickedCount() const;
    // False without weather control.
    bool ActiveRain() const;
    // The island setting's display name where the player stands, else the open sea's.
    std::string InAreaName() const;
    // A player off the ship, at least the perk's distance from it.
    bool CanUseBackHome() const;
    // This frame's wind drift; the direction is taken as it is, not normalised.
    tw::Vector3 WindMovment() const;
    // The registered world controller's sky, or null.
    tw::ProceduralSky* SkyCycle() const;
    // The water of the world controller's chunks, which the ship, the floating objects and
    // the held tools sample; null without a world controller.
    tw::WaterSurface* WorldWater() const;
    // Within the high-frequency distance of the player; false without a player.
    bool CheckFromPlayerDistanceReachHighFrequencyDistance(const tw::Transform& rTrans) const;
    // rDirection turned by the player's local rotation; as given without a player.
    tw::Vector3 ToPlayerFaceDirection(const tw::Vector3& rDirection) const;

    // The toggles reset the player's move direction.
    void SetControlShip(bool bControlShip);
    void SwitchControlShip();
    void SwitchAllowControl();
    void RefreshControl();
    // Back to 6 m above the ship when CanUseBackHome holds.
    void DoBackHome();
    // Full health, at the ship's place, nothing held.
    void PlayerResume();
    void DoShipSwitchStartOrStop() { ShipStop = !ShipStop; }
    // An oar stroke: pushes the ship along the player's forward for fKeepTime, only with a
    // ship registered and a player aboard whose grid cell has a height index from -2 to 3.
    void DoShipMoveDirection(float fKeepTime);
    // Counts the island types chosen in a row.
    void OnNewIslandSpawn(const std::string& rName);
    // rName was chosen OneIslandTypeSpawnMax times in a row.
    bool CheckIslandSpawnNum(const std::string& rName) const;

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
    // The pick-up button: one candidate, the aimed one first. With the collecting skill a
    // net's catch may give one more unit of its first item, only when the catch was taken
    // and the unit fits.
    void DoRecvPickRangeObject();
    // Each item cloned and dropped in front of the player.
    void DoSpawnItemFromPlayer(const std::vector<Item>& rItemList);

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
    // A discarded stack drops with its own copy of the slot's dynamic data.
    void GameEvent_OnDiscard(ItemSlot* rSlot, int32_t nNum);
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
        tw::Vector3 PlayerPosition() const override { return mOwner.PlayerPosition; }
        tw::Vector3 ShipPosition() const override { return mOwner.ShipPosition; }
        tw::Vector3 WindDirection() const override { return mOwner.WindDirection; }
        bool ShipSharkDrop() const override;
        void SetShipSharkDrop(bool bSharkDrop) override;
        void DoSpawnItemFromPlayer(const std::vector<Item>& rItemList) override {
            mOwner.DoSpawnItemFromPlayer(rItemList);
        }
        tw::WaterSurface* WorldWater() const override { return mOwner.WorldWater(); }
        tw::Transform* PlayerTransform() const override;
        void DoSpawnSpileItemInBounds(const tw::Bounds& rBounds, const tw::Vector3& rPosition,
                                      const tw::Vector3& rForce,
                                      const std::vector<Item>& rItemList) override {
            mOwner.DoSpawnSpileItem(rBounds, rPosition, rForce, rItemList);
        }
        tw::Transform* FindShipBuildingRoot(const tw::Transform& rHit) override;
        IslandGround FindIsland(const tw::Transform& rHit) override;
        bool MarkPlayerLanded(IslandPrefab& rIsland) override;

      private:
        MWorld& mOwner;
    };
    WorldModel mWorldModel{*this};
    bool mDiscardSubscribed = false;
    // The object the last pick-up took, for the pick-up button's bonus.
    const IPickableObject* mLastTaken = nullptr;
};

}  // namespace Game::Tidewend
