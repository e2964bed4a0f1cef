#include "game/building/Building.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/building/BuildingManager.h"
#include "game/building/BuildingState.h"
#include "game/building/BuildingTrack.h"

namespace Game::Tidewend {

void Building::OnSpawn() {
    TempBuilding = false;
}

void Building::OnDied() {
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
    if (!mRecordedMaterials->empty())
        ResetMaterial();
    std::vector<tw::MeshRenderer*> renderers;
    GetGameObject()->GetComponentsInChildren(renderers, true);
    for (tw::MeshRenderer* renderer : renderers) {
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

void Building::RestoreTrack(const BuildingTrack* rTrack) {
    if (rTrack == nullptr)
        return;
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
    rMin = {std::min(rMin.x, min.x), std::min(rMin.y, min.y), std::min(rMin.z, min.z)};
    rMax = {std::max(rMax.x, max.x), std::max(rMax.y, max.y), std::max(rMax.z, max.z)};
}

}  // namespace Game::Tidewend
