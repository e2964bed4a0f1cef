#include "game/building/MBuilding.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/core/GameObjectExtension.h"
#include "game/building/Building.h"
#include "game/building/GameBuildingManager.h"
#include "game/combat/DestructibleBuildingComponent.h"
#include "game/data/DataItemBuilding.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IWorldModel.h"
#include "game/inventory/ItemSlotExtension.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

void MBuilding::OnInitializePost() {
    Skerrow::TModule<MBuilding>::OnInitializePost();
    for (const auto& state : BuildingStateList) {
        if (state)
            state->InitCraft();
    }
}

bool MBuilding::IsContainInStorage(int32_t nItemId) const {
    for (const auto& state : BuildingStateList) {
        if (state && state->BuildingItemId == kStorageBuildingItemId &&
            ItemSlotExtension::IsContainItemId(state->SlotList, nItemId))
            return true;
    }
    return false;
}

std::optional<std::vector<Item>> MBuilding::GetCreateCraftRequire(int32_t nItemId) const {
    return MBuildingState::GetCreateCraftRequire(nItemId);
}

bool MBuilding::GetContainBuildingAnchor() const {
    const GameSetting* setting = GameSetting::Instance();
    if (setting == nullptr)
        return false;
    for (const auto& state : BuildingStateList) {
        if (state && state->BuildingItemId == setting->BuildingAnchorItemId)
            return true;
    }
    return false;
}

MBuildingState* MBuilding::GetBuildingState(const Building* rBuilding) const {
    if (rBuilding == nullptr)
        return nullptr;
    for (const auto& state : BuildingStateList) {
        if (state && state->BuildingObject.Get() == rBuilding)
            return state.get();
    }
    return nullptr;
}

tw::Ref<Building> MBuilding::GetBuildingByRay(const tw::Ray& rRay) {
    const GameBuildingManager* manager = BuildingManager.Get();
    return tw::Ref<Building>(manager != nullptr ? manager->GetBuildingByRay(rRay) : nullptr);
}

std::optional<int32_t> MBuilding::GetBuildingStateItemId(const tw::Ref<Building>& rBuilding) const {
    const MBuildingState* state = GetBuildingState(rBuilding.Get());
    return state != nullptr ? std::optional<int32_t>(state->BuildingItemId) : std::nullopt;
}

std::optional<std::array<int32_t, 3>> MBuilding::WorldPositionToGPosition(
    const tw::Vector3& rPosition) const {
    const GameBuildingManager* manager = BuildingManager.Get();
    if (manager == nullptr)
        return std::nullopt;
    const Vector3Int g = manager->WorldPositionToGPosition(rPosition);
    return std::array<int32_t, 3>{g.x, g.y, g.z};
}

void MBuilding::OnSpawnBuildingManager(GameBuildingManager* rManager) {
    OnDestroyBuildingManager();
    BuildingManager = tw::Ref<GameBuildingManager>(rManager);
    if (rManager == nullptr)
        return;
    const GameSetting* setting = GameSetting::Instance();
    rManager->InializeGridMap(setting != nullptr ? setting->BuildingGridMapSize : 0);
    DoRefreshBuildingObject();
}

void MBuilding::ReleasePiece(MBuildingState& rState) {
    if (DestructibleBuildingComponent* destructible = rState.Destructible.Get())
        destructible->OnDied.Clear();
    if (Building* piece = rState.BuildingObject.Get()) {
        if (GameBuildingManager* manager = BuildingManager.Get())
            manager->OnDestroyBuilding(piece);
        piece->OnDied();
        if (PrefabMap* map = PrefabMap::Instance())
            map->TFree(piece);
    }
    rState.BuildingObject = nullptr;
    rState.Destructible = nullptr;
}

void MBuilding::OnDestroyBuildingManager() {
    for (const auto& state : BuildingStateList) {
        if (state)
            ReleasePiece(*state);
    }
    BuildingManager = nullptr;
}

void MBuilding::DoRefreshBuildingObject() {
    Min = Max = tw::Vector3::Zero();
    GameBuildingManager* manager = BuildingManager.Get();
    PrefabMap* map = PrefabMap::Instance();
    const int layer = tw::LayerMask::NameToLayer(GameSetting::kBuildingLayerName);
    for (const auto& state : BuildingStateList) {
        if (!state)
            continue;
        if (!state->BuildingObject && manager != nullptr) {
            const DataItemBuilding* row = state->Data();
            if (row == nullptr) {
                tw::Log::Error(
                    tw::Format("MBuilding.DoRefreshBuildingObject => BuildingItemId:${0} "
                               "not found!",
                               state->BuildingItemId));
                continue;
            }
            Building* piece = map != nullptr ? map->TAlloc<Building>(row->SpawnPrefab) : nullptr;
            if (piece == nullptr)
                continue;
            auto* destructible = piece->GetComponent<DestructibleBuildingComponent>();
            state->BuildingObject = tw::Ref<Building>(piece);
            state->Destructible = tw::Ref<DestructibleBuildingComponent>(destructible);
            piece->GetTransform()->SetParent(manager->GetTransform(), false);
            piece->Restore(*state);
            piece->OnSpawn();
            Skerrow::GameObjectExtension::SetLayer(piece->GetGameObject(), layer);
            if (destructible != nullptr) {
                destructible->OnDied +=
                    Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*)>(
                        this, &MBuilding::OnBuildingDied);
                destructible->RefreshFromFinishProperties();
            }
            manager->OnCreateBuilding(piece);
        }
        if (const Building* piece = state->BuildingObject.Get())
            piece->RefreshBounds(Min, Max);
    }
}

void MBuilding::OnBuildingManagerUpdate(Building* rGhost) {
    GameBuildingManager* manager = BuildingManager.Get();
    const IWorldModel* world = IWorldModel::Current();
    if (manager == nullptr || world == nullptr)
        return;
    manager->ClearBuildingTrack();
    if (rGhost != nullptr)
        rGhost->RefreshBuildingTrack(world->PlayerPosition(), *manager);
}

void MBuilding::OnBuildingDied(DestructibleComponent*, DestructibleComponent* rSelf) {
    RemoveAndRefresh([rSelf](MBuildingState& rState) {
        return rSelf != nullptr && rState.Destructible.Get() == rSelf;
    });
}

void MBuilding::RemoveWhere(const std::function<bool(MBuildingState&)>& rPredicate) {
    Min = Max = tw::Vector3::Zero();
    for (size_t i = 0; i < BuildingStateList.size();) {
        MBuildingState* state = BuildingStateList[i].get();
        if (state != nullptr && rPredicate(*state)) {
            ReleasePiece(*state);
            BuildingStateList.erase(BuildingStateList.begin() + static_cast<std::ptrdiff_t>(i));
            SetDirty();
            continue;
        }
        if (state != nullptr) {
            if (const Building* piece = state->BuildingObject.Get())
                piece->RefreshBounds(Min, Max);
        }
        ++i;
    }
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastBuildingChanged();
}

}  // namespace Game::Tidewend
