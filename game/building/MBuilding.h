#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/TModule.h"
#include "game/building/MBuildingState.h"
#include "game/hub/IBuildingModel.h"
#include "game/items/Item.h"

namespace Game::Tidewend {

class Building;
class DataItemBuilding;
class DestructibleComponent;
class GameBuildingEditor;
class GameBuildingManager;

// The persistent module of the ship: every placed piece with its storage slots and its
// craft queue. The scene pieces, the editor and the queue step join it with the
// building manager.
class MBuilding : public Skerrow::TModule<MBuilding>, public IBuildingModel {
  public:
    // The item id of the storage building, the only one whose slots count as storage.
    static constexpr int32_t kStorageBuildingItemId = 41033;

    std::vector<std::shared_ptr<MBuildingState>> BuildingStateList;
    // The current manager; written with the module but meaningless on the next run.
    tw::Ref<GameBuildingManager> BuildingManager;
    // The placement editor of the current manager; not saved.
    std::shared_ptr<GameBuildingEditor> BuildingEditor;
    // Bounds of all pieces in the manager's frame; not saved.
    tw::Vector3 Min;
    tw::Vector3 Max;

    // Binds the restored queue entries to their pieces.
    void OnInitializePost() override;
    // After the save check: every state's queue step at the wall clock.
    void OnUpdate() override;

    int32_t CalcBuildingNumFromItemId(int32_t nItemId) const;
    bool ContainFromBuildingItemId(int32_t nItemId) const;

    // Whether a storage building holds the item id in one of its slots.
    bool IsContainInStorage(int32_t nItemId) const override;
    std::optional<std::vector<Item>> GetCreateCraftRequire(int32_t nItemId) const override;
    // Whether a piece of the settings' anchor item is placed.
    bool GetContainBuildingAnchor() const override;
    // The first state whose live piece is rBuilding, or none.
    MBuildingState* GetBuildingState(const Building* rBuilding) const;

    // From the manager's start: the old manager's pieces go, the new one gets a fresh grid
    // and the saved pieces.
    void OnSpawnBuildingManager(GameBuildingManager* rManager);
    // Every live piece back to its pool, its cells freed; no manager afterwards.
    void OnDestroyBuildingManager();
    // A piece for every state that has none (under the manager, in its cells), and the
    // bounds of all pieces, which always hold the manager's origin.
    void DoRefreshBuildingObject();
    // A new state for the row at rPosition (manager's frame), its piece built at once.
    void DoBuilding(const DataItemBuilding& rData, const tw::Vector3& rPosition,
                    EBuildingRotation eRotation);
    // Takes the piece down: its storage and queue contents go to the pack first (when
    // they do not all fit, only the tip, and the piece stays); then the recipe comes back,
    // what does not fit dropped in front of the player. False when the piece stays.
    bool DoRecoveryBuilding(Building* rBuilding);
    // The shark's target: beside the floor on the lowest storey farthest from the origin,
    // in the manager's frame. False with fewer than two pieces or no such floor.
    bool GetFarBuilding(tw::Vector3& rAttackPosition) const override;
    tw::GameObject* GetFarBuildingObject(tw::Vector3& rAttackPosition) const override;
    // The per-frame track rebuild, only while a world module is installed: the tracks of
    // the last frame go back to the pool, then the ghost, when there is one, offers its
    // kind's tracks around the player.
    void OnBuildingManagerUpdate(Building* rGhost);
    // A destroyed piece's state goes, with no refund.
    void OnBuildingDied(DestructibleComponent* rAttack, DestructibleComponent* rSelf);
    // Removes every state the predicate takes (its piece back to the pool), recomputes the
    // bounds and announces the changed ship.
    template <class Predicate>
    void RemoveAndRefresh(Predicate&& rPredicate);

    // The current manager's answers; none without a manager.
    tw::Ref<Building> GetBuildingByRay(const tw::Ray& rRay) override;
    std::optional<int32_t> GetBuildingStateItemId(
        const tw::Ref<Building>& rBuilding) const override;
    std::optional<std::array<int32_t, 3>> WorldPositionToGPosition(
        const tw::Vector3& rPosition) const override;

    tw::Vector3 BuildingMin() const override { return Min; }
    tw::Vector3 BuildingMax() const override { return Max; }

  private:
    // Takes the piece out of the world: listeners off, cells freed, back to its pool.
    void ReleasePiece(MBuildingState& rState);
    void RemoveWhere(const std::function<bool(MBuildingState&)>& rPredicate);
};

template <class Predicate>
void MBuilding::RemoveAndRefresh(Predicate&& rPredicate) {
    RemoveWhere(std::function<bool(MBuildingState&)>(std::forward<Predicate>(rPredicate)));
}

}  // namespace Game::Tidewend
