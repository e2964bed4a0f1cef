/*
 * Places, turns, tints and measures one ship piece. Positions are local to the building manager
 * and convert to grid cells of kGridSize; the footprint Min..Max is added to the piece's own cell.
 * The editor moves its ghost with RestoreTrack or AdjustValidPosition and then asks CanBuilding,
 * which reads the transform, so the move has to come first. ReplaceMaterial and ResetMaterial work
 * as a pair around a record of the original materials.
 */
#include "game/building/Building.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/building/BuildingFloor.h"
#include "game/building/BuildingManager.h"
#include "game/building/BuildingState.h"
#include "game/building/BuildingTrack.h"
#include "game/data/GameSetting.h"

namespace Game::Tidewend {

void Building::OnSpawn() {
    TempBuilding = false;
}

void Building::OnDied() {
    // The base class runs first; the tint is removed afterwards, so a piece reused from the pool
    // does not keep it.
    Skerrow::GameObjectPrefab::OnDied();
    ResetMaterial();
}

void Building::ReplaceMaterial(tw::Material* rMaterial) {
    if (rMaterial == nullptr) {
        tw::Log::Warning("Building.ReplaceMaterial: no material; the piece keeps its own", this);
        return;
    }
    if (!mRecordedMaterials)
        mRecordedMaterials = std::make_unique<std::map<int, RecordedMaterials>>();
    // Without this, a second tint would record the first one as the piece's own materials.
    if (!mRecordedMaterials->empty())
        ResetMaterial();
    std::vector<tw::MeshRenderer*> renderers;
    GetGameObject()->GetComponentsInChildren(renderers, true);
    for (tw::MeshRenderer* renderer : renderers) {
        // Recorded before the slots are overwritten. The replacement list has the same length, so
        // a renderer with three slots gets rMaterial three times.
        const std::vector<tw::Ref<tw::Material>>& own = renderer->GetSharedMaterials();
        (*mRecordedMaterials)[renderer->GetInstanceID()] = {tw::Ref<tw::MeshRenderer>(renderer),
                                                            own};
        renderer->SetSharedMaterials(
            std::vector<tw::Ref<tw::Material>>(own.size(), tw::Ref<tw::Material>(rMaterial)));
    }
}

void Building::ResetMaterial() {
    if (!mRecordedMaterials)
        return;
    for (auto& [id, recorded] : *mRecordedMaterials) {
        // A renderer destroyed since the tint is skipped. The lists can be moved out because the
        // map is cleared right after.
        if (tw::MeshRenderer* renderer = recorded.Renderer.Get())
            renderer->SetSharedMaterials(std::move(recorded.Materials));
    }
    mRecordedMaterials->clear();
}

EBuildingRotation Building::GetNextRotation(EBuildingRotation eRotation) {
    switch (eRotation) {
        case EBuildingRotation::Forward:
            return EBuildingRotation::Right;
        case EBuildingRotation::Right:
            return EBuildingRotation::Back;
        case EBuildingRotation::Back:
            return EBuildingRotation::Left;
        default:
            return EBuildingRotation::Forward;
    }
}

void Building::DoRotation(EBuildingRotation eRotation) {
    tw::Transform* t = GetTransform();
    t->SetLocalRotation(tw::Quaternion::Identity());
    t->SetLocalRotation(BuildingManager::GetRotation(eRotation, tw::Quaternion::Identity()));
    if (eRotation != EBuildingRotation::None)
        Rotation = eRotation;
}

void Building::Restore(const BuildingState& rState) {
    GetTransform()->SetLocalPosition(rState.Position);
    DoRotation(rState.Rotation);
}

namespace {

constexpr float kDownRayLength = 100.0f;

// Floor division, so that the cells -2..2 of a section go to its centre 0.
int32_t FloorDiv(int32_t nValue, int32_t nDivisor) {
    // C++ division rounds toward zero, so a remainder with mixed signs needs one less: -3 / 5
    // gives 0, corrected to -1.
    const int32_t q = nValue / nDivisor;
    return (nValue % nDivisor != 0 && (nValue < 0) != (nDivisor < 0)) ? q - 1 : q;
}

// The lower edge of the cell: 0.7 gives 0.6.
float CellFloor(float fValue) {
    return Building::kGridSize * std::floor(fValue / Building::kGridSize);
}

// One cell above the cell that holds the height.
float CellAbove(float fValue) {
    // 0.7 gives 1.2, and 0.3 gives 0.6.
    return Building::kGridSize * std::floor(fValue / Building::kGridSize + 1.0f);
}

}  // namespace

bool Building::CanBuilding(BuildingManager& rManager) {
    // Pieces that occupy cells are judged by the manager's grid; only those standing on others go
    // through the physics tests below.
    if (!InFloorBuilding)
        return rManager.CanSpawnBuilding(*this);
    const tw::Transform* t = GetTransform();
    const tw::Vector3 origin = t->GetPosition();
    tw::Vector3 center;
    tw::Vector3 half;
    if (const auto* box = GetComponent<tw::BoxCollider>()) {
        center = origin + box->GetCenter();
        half = box->GetSize() * 0.5f;
    } else {
        // Without a collider the box spans the footprint between cell centres: the default -1..1
        // is centred on the origin with a half size of 0.6 along each axis.
        center = origin + tw::Vector3(static_cast<float>(Min.x + Max.x) * 0.5f,
                                      static_cast<float>(Min.y + Max.y) * 0.5f,
                                      static_cast<float>(Min.z + Max.z) * 0.5f) *
                              kGridSize;
        half = tw::Vector3(static_cast<float>(Max.x - Min.x), static_cast<float>(Max.y - Min.y),
                           static_cast<float>(Max.z - Min.z)) *
               (kGridSize * 0.5f);
    }
    const int mask = tw::LayerMask::GetMask({GameSetting::kBuildingLayerName});
    if (tw::Physics::CheckBox(center, half, t->GetRotation(), mask))
        return false;
    // The box is clear; now some part of the ship must lie within 100 units straight below the
    // origin.
    return tw::Physics::Raycast(origin, tw::Vector3(0.0f, -1.0f, 0.0f), kDownRayLength, mask);
}

tw::Vector3 Building::AdjustValidPosition(const tw::Vector3& rPosition, bool& rSnapped,
                                          BuildingManager& rManager) {
    // These two early results leave rSnapped as the caller set it. A piece standing on others
    // keeps its free x and z, and only its height goes to the grid.
    if (InFloorBuilding)
        return {rPosition.x, CellAbove(rPosition.y), rPosition.z};
    if (!AlignFloor)
        return {CellFloor(rPosition.x), CellAbove(rPosition.y), CellFloor(rPosition.z)};
    // The section that holds the point, one cell above its base: where a piece standing
    // on that section's floor has its own cell.
    const Vector3Int g = BuildingManager::PositionToGPosition(rPosition);
    // Sections are centred on multiples of 5 in x and z but start at them in y. Cell (3, 7, -3)
    // gives (5, 6, -5): x 3 + 2 is in section 1, y 7 is in the section based at 5, and z -3 + 2
    // floors to section -1.
    const Vector3Int c{kXSize * FloorDiv(g.x + kXSize / 2, kXSize),
                       kYSize * FloorDiv(g.y, kYSize) + 1,
                       kZSize * FloorDiv(g.z + kZSize / 2, kZSize)};
    // Looks one cell down, at the section's base. The position is returned with or without a floor
    // there; only rSnapped differs.
    rSnapped = rManager.CheckBuildingType<BuildingFloor>(c, 0, -1, 0, false);
    return BuildingManager::GPositionToPosition(c);
}

void Building::RestoreTrack(const BuildingTrack* rTrack) {
    if (rTrack == nullptr)
        return;
    // Local values are copied unchanged, so the track and the piece need the same parent frame.
    GetTransform()->SetLocalPosition(rTrack->GetTransform()->GetLocalPosition());
    DoRotation(rTrack->Rotation);
}

void Building::RefreshBuildingTrack(const tw::Vector3& /*rReferencePosition*/,
                                    BuildingManager& /*rManager*/) {}

Vector3Int Building::GetGridPosition() const {
    return BuildingManager::PositionToGPosition(GetTransform()->GetLocalPosition());
}

void Building::GetBounds(tw::Vector3& rMin, tw::Vector3& rMax) const {
    const Vector3Int g = GetGridPosition();
    // With its own cell at x = 5 and Min.x..Max.x of -1..1, the piece spans 2.4 to 3.6.
    rMin = tw::Vector3(static_cast<float>(g.x + Min.x), static_cast<float>(g.y + Min.y),
                       static_cast<float>(g.z + Min.z)) *
           kGridSize;
    rMax = tw::Vector3(static_cast<float>(g.x + Max.x), static_cast<float>(g.y + Max.y),
                       static_cast<float>(g.z + Max.z)) *
           kGridSize;
}

void Building::RefreshBounds(tw::Vector3& rMin, tw::Vector3& rMax) const {
    tw::Vector3 min;
    tw::Vector3 max;
    GetBounds(min, max);
    // The box passed in takes part in the result, so the caller must initialise it: 0..1.2 widened
    // by 2.4..3.6 becomes 0..3.6.
    rMin = {std::min(rMin.x, min.x), std::min(rMin.y, min.y), std::min(rMin.z, min.z)};
    rMax = {std::max(rMax.x, max.x), std::max(rMax.y, max.y), std::max(rMax.z, max.z)};
}

}  // namespace Game::Tidewend
