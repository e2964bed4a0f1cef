/*
 * Keeps the ship's building states and the pooled pieces that stand for them. The states are the
 * lasting record: pieces are made for them when a building manager registers and go back to the
 * pool when it leaves, while the list stays. Placing appends a state and lets
 * DoRefreshBuildingObject fill in its piece; recovery and death take the state out again, and
 * ReleasePiece undoes what the refresh set up. Min and Max are recomputed over the standing pieces
 * on the way. Questions about counts and storage read the states, so they need no manager.
 */
#include "game/building/MBuilding.h"

#include <string>
#include <typeinfo>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/GameObjectExtension.h"
#include "game/building/Building.h"
#include "game/building/BuildingFloor.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/GameBuildingManager.h"
#include "game/combat/DestructibleBuildingComponent.h"
#include "game/data/DataItemBuilding.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IWorldModel.h"
#include "game/inventory/ItemSlotExtension.h"
#include "game/player/MPlayer.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

void MBuilding::OnInitializePost() {
    Skerrow::TModule<MBuilding>::OnInitializePost();
    for (const auto& state : BuildingStateList) {
        if (state)
            state->InitCraft();
    }
}

void MBuilding::OnUpdate() {
    Skerrow::TModule<MBuilding>::OnUpdate();
    // One clock reading for the whole pass, so the queues advance to the same moment.
    const int64_t now = tw::Time::LocalNow().Ticks();
    // By index: a listener of the queue may change the list.
    for (size_t i = 0; i < BuildingStateList.size(); ++i) {
        if (MBuildingState* state = BuildingStateList[i].get())
            state->UpdateCraft(now);
    }
}

int32_t MBuilding::CalcBuildingNumFromItemId(int32_t nItemId) const {
    int32_t count = 0;
    for (const auto& state : BuildingStateList)
        count += state && state->BuildingItemId == nItemId ? 1 : 0;
    return count;
}

bool MBuilding::ContainFromBuildingItemId(int32_t nItemId) const {
    return CalcBuildingNumFromItemId(nItemId) > 0;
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
    // Without this test a null piece would match the first state that has no piece.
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
    // The old manager's pieces are given back while BuildingManager still points at it, as
    // ReleasePiece reports them there. A null manager ends here, with the old one torn down.
    OnDestroyBuildingManager();
    BuildingManager = tw::Ref<GameBuildingManager>(rManager);
    if (rManager == nullptr)
        return;
    BuildingEditor = std::make_shared<GameBuildingEditor>(rManager);
    const GameSetting* setting = GameSetting::Instance();
    rManager->InializeGridMap(setting != nullptr ? setting->BuildingGridMapSize : 0);
    DoRefreshBuildingObject();
}

void MBuilding::ReleasePiece(MBuildingState& rState) {
    // The piece returns to a pool and may serve again; a handler left on it would be joined by a
    // second one at the next refresh.
    if (DestructibleBuildingComponent* destructible = rState.Destructible.Get())
        destructible->OnDied.Clear();
    if (Building* piece = rState.BuildingObject.Get()) {
        if (GameBuildingManager* manager = BuildingManager.Get())
            manager->OnDestroyBuilding(piece);
        piece->OnDied();
        if (PrefabMap* map = PrefabMap::Instance())
            map->TFree(piece);
    }
    // An empty reference is what makes DoRefreshBuildingObject fetch a piece again for a later
    // manager.
    rState.BuildingObject = nullptr;
    rState.Destructible = nullptr;
}

void MBuilding::OnDestroyBuildingManager() {
    // The editor goes first, while its manager is still registered; BuildingManager is cleared
    // last because ReleasePiece needs it.
    if (BuildingEditor)
        BuildingEditor->EndBuilding();
    BuildingEditor.reset();
    for (const auto& state : BuildingStateList) {
        if (state)
            ReleasePiece(*state);
    }
    BuildingManager = nullptr;
}

// Brings the pieces in line with the states: a state without one gets a piece from the pool, a
// state that has one just adds to the bounds. Repeated calls therefore create nothing twice, and a
// state whose row or prefab is not found stays in the list and is tried again next time.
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
            // Parented before Restore, since the saved position is relative to the manager.
            piece->GetTransform()->SetParent(manager->GetTransform(), false);
            piece->Restore(*state);
            piece->OnSpawn();
            Skerrow::GameObjectExtension::SetLayer(piece->GetGameObject(), layer);
            piece->ResetMaterial();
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

void MBuilding::DoBuilding(const DataItemBuilding& rData, const tw::Vector3& rPosition,
                           EBuildingRotation eRotation) {
    auto state = std::make_shared<MBuildingState>();
    state->Position = rPosition;
    state->Rotation = eRotation;
    state->BuildingItemId = rData.Id;
    BuildingStateList.push_back(state);
    SetDirty();
    // Pieces already standing are kept, so this fetches one for the new state; the change is
    // announced afterwards, when listeners can find it.
    DoRefreshBuildingObject();
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastBuildingChanged();
}

namespace {

// The piece's recipe back to the pack without statistics; what would not fit is
// dropped in front of the player.
void RefundRecipe(int32_t nBuildingItemId) {
    std::optional<std::vector<Item>> recipe =
        MBuildingState::GetCreateCraftRequire(nBuildingItemId);
    MPlayer* player = MPlayer::Instance();
    if (!recipe || player == nullptr)
        return;
    std::vector<Item> items = *recipe;
    // Worked out before AddItem fills the pack, as it depends on the room left. With 10 planks in
    // the recipe and room for 7, 3 are dropped.
    const std::vector<Item> overflow = player->CalcAddItemOverflowList(items);
    player->AddItem(items, true);
    if (overflow.empty())
        return;
    if (IWorldModel* world = IWorldModel::Get())
        world->DoSpawnItemFromPlayer(overflow);
}

}  // namespace

// Takes a piece off the ship in two steps. Its contents must fit in the pack whole, or the call is
// refused with a tip and the piece stays; after that the recipe is refunded, and there a surplus
// may be dropped in the world. The result is false for a refusal and for a piece that no state
// owns.
bool MBuilding::DoRecoveryBuilding(Building* rBuilding) {
    MBuildingState* target = GetBuildingState(rBuilding);
    if (target == nullptr) {
        tw::Log::Warning("MBuilding.DoRecoveryBuilding: the piece is not on the ship");
        return false;
    }
    std::vector<Item> contents = target->GetContentRefund();
    if (!contents.empty()) {
        MPlayer* player = MPlayer::Instance();
        if (player == nullptr || !player->CalcAddItemOverflowList(contents).empty()) {
            if (GameEvent* events = GameEvent::Instance())
                events->BroadcastTips(MBuildingState::kPackFullTip);
            return false;
        }
        player->AddItem(contents, true);
    }
    RemoveAndRefresh([rBuilding](MBuildingState& rState) {
        if (rState.BuildingObject.Get() != rBuilding)
            return false;
        // The refund is a side effect of the test, so the predicate must be asked at most once for
        // the matching state.
        RefundRecipe(rState.BuildingItemId);
        return true;
    });
    return true;
}

bool MBuilding::GetFarBuilding(tw::Vector3& rAttackPosition) const {
    return GetFarBuildingObject(rAttackPosition) != nullptr;
}

// Picks the floor farthest from the manager's origin by the squared length of the saved positions:
// floors at (3, 0, 0) and (0, 0, 6) score 9 and 36, so the second wins, and on a tie the earlier
// one stays. rAttackPosition is written on success alone; null means fewer than two states, no
// manager or no fitting floor.
tw::GameObject* MBuilding::GetFarBuildingObject(tw::Vector3& rAttackPosition) const {
    GameBuildingManager* manager = BuildingManager.Get();
    if (BuildingStateList.size() < 2 || manager == nullptr)
        return nullptr;
    const MBuildingState* far = nullptr;
    BuildingFloor* floor = nullptr;
    float farthest = -1.0f;
    for (const auto& state : BuildingStateList) {
        Building* piece = state ? state->BuildingObject.Get() : nullptr;
        // Exactly a floor: anchors and nets are no target.
        if (piece == nullptr || typeid(*piece) != typeid(BuildingFloor))
            continue;
        const tw::Vector3& position = state->Position;
        // Floors above height 1 and one exactly at the origin are passed over.
        if (position.y > 1.0f || position == tw::Vector3::Zero())
            continue;
        const float distance = position.SqrMagnitude();
        if (distance > farthest) {
            farthest = distance;
            far = state.get();
            floor = static_cast<BuildingFloor*>(piece);
        }
    }
    if (far == nullptr)
        return nullptr;
    const IWorldModel* world = IWorldModel::Get();
    const tw::Vector3 ship = world != nullptr ? world->ShipPosition() : tw::Vector3::Zero();
    // Saved positions are relative to the ship, so its world position is added.
    rAttackPosition = floor->GetEmptyPosition(far->Position + ship, *manager);
    return floor->GetGameObject();
}

void MBuilding::OnBuildingManagerUpdate(Building* rGhost) {
    GameBuildingManager* manager = BuildingManager.Get();
    const IWorldModel* world = IWorldModel::Current();
    if (manager == nullptr || world == nullptr)
        return;
    // Tracks are laid anew on each call, around the player; without a ghost the clearing is all
    // that happens.
    manager->ClearBuildingTrack();
    if (rGhost != nullptr)
        rGhost->RefreshBuildingTrack(world->PlayerPosition(), *manager);
}

void MBuilding::OnBuildingDied(DestructibleComponent*, DestructibleComponent* rSelf) {
    RemoveAndRefresh([rSelf](MBuildingState& rState) {
        // A state without a destructible holds null, so a null sender must not match.
        return rSelf != nullptr && rState.Destructible.Get() == rSelf;
    });
}

// Removes the matching states in one pass and rebuilds the bounds from the pieces that stay. Null
// entries are kept, and the change event goes out even when nothing matched.
void MBuilding::RemoveWhere(const std::function<bool(MBuildingState&)>& rPredicate) {
    Min = Max = tw::Vector3::Zero();
    for (size_t i = 0; i < BuildingStateList.size();) {
        MBuildingState* state = BuildingStateList[i].get();
        if (state != nullptr && rPredicate(*state)) {
            // Release comes before erase, because the state holds the reference through which the
            // piece is found. The index then stands still, as the next entry moves into it: taking
            // out entry 1 of 0, 1, 2 puts the old 2 at 1.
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
