/*
 * Runs the placing of a piece through a ghost taken from AllocBuilding. BeginBuilding sets the
 * ghost up, DoTrackUpdate moves it along a ray, judges it and tints it, DoSpawn acts on that
 * verdict, and EndBuilding restores the ghost and gives it back. The same ray can also pick an
 * existing piece as the aimed one, which carries its own tint until the aim moves on, it is
 * recovered or the session ends. Tint and visibility are cached in members, so renderers are
 * touched only on a change.
 */
#include "game/building/BuildingEditor.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/GameObjectExtension.h"
#include "game/building/Building.h"
#include "game/building/BuildingManager.h"
#include "game/building/BuildingTrack.h"
#include "game/building/MBuilding.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kEditorLayerName = "BuildingEditor";
constexpr const char* kTrackLayerName = "BuildingTrack";

int TrackMask() {
    static const int mask = tw::LayerMask::GetMask({kTrackLayerName});
    return mask;
}

}  // namespace

BuildingEditor::BuildingEditor(BuildingManager* rManager) : Manager(rManager) {}

void BuildingEditor::BeginBuilding() {
    // Ends a running session first, so its ghost goes back before another is allocated.
    EndBuilding();
    BuildingManager* manager = Manager.Get();
    if (manager == nullptr) {
        tw::Log::Warning("BuildingEditor.BeginBuilding: no building manager");
        return;
    }
    Building* ghost = AllocBuilding();
    if (ghost == nullptr)
        return;
    tw::Transform* t = ghost->GetTransform();
    t->SetParent(manager->GetTransform(), false);
    t->SetLocalPositionAndRotation(tw::Vector3::Zero(), tw::Quaternion::Identity());
    Skerrow::GameObjectExtension::SetLayer(ghost->GetGameObject(),
                                           tw::LayerMask::NameToLayer(kEditorLayerName));
    // OnSpawn clears TempBuilding, so the flag has to be set after it.
    ghost->OnSpawn();
    ghost->TempBuilding = true;
    CurrentBuildingObject = tw::Ref<Building>(ghost);
    // Not placeable until DoTrackUpdate has judged a position.
    CurrentBuildingValid = false;
    CurrentBuildingSnapped = false;
}

void BuildingEditor::EndBuilding() {
    if (Building* ghost = CurrentBuildingObject.Get()) {
        // The pool hands the piece out again, maybe to be placed: shown and untinted.
        Show(*ghost, true);
        // OnDied gives the original materials back, so it must run before the piece is freed.
        ghost->OnDied();
        FreeBuilding(*ghost);
    }
    CurrentBuildingObject = nullptr;
    // A remembered tint would make Tint skip the next ghost, which has not been tinted yet.
    mGhostTint = nullptr;
    if (Building* aimed = AimBuilding.Get())
        aimed->ResetMaterial();
    AimBuilding = nullptr;
}

void BuildingEditor::RefreshBuilding() {
    if (!IsBuilding())
        return;
    EndBuilding();
    BeginBuilding();
}

void BuildingEditor::DoRotation() {
    if (Building* ghost = CurrentBuildingObject.Get())
        ghost->DoNextRotation();
}

// Tries three placements in turn, each only if the one before failed: a track, the ship's surface,
// then the horizontal plane at the manager's height. If none applies, the ghost stays where it
// was, but its validity and tint are still refreshed.
void BuildingEditor::DoTrackUpdate(const tw::Ray& rRay) {
    Building* ghost = CurrentBuildingObject.Get();
    BuildingManager* manager = Manager.Get();
    if (ghost == nullptr || manager == nullptr)
        return;
    bool snapped = false;
    bool placed = false;
    tw::RaycastHit hit;
    // Pieces that stand on others ignore tracks and go straight to the surface.
    if (!ghost->InFloorBuilding &&
        tw::Physics::Raycast(rRay.origin, rRay.direction, hit, kTrackRayLength, TrackMask())) {
        const tw::Transform* t = hit.GetTransform();
        if (BuildingTrack* track =
                t != nullptr ? t->GetComponentInParent<BuildingTrack>() : nullptr) {
            ghost->RestoreTrack(track);
            snapped = true;
            placed = true;
        }
    }
    const tw::Transform* frame = manager->GetTransform();
    // A layer index becomes a mask bit: layer 8 gives 256.
    const int shipMask = 1 << manager->GetGameObject()->GetLayer();
    if (!placed &&
        tw::Physics::Raycast(rRay.origin, rRay.direction, hit, kSurfaceRayLength, shipMask)) {
        // Undoes the manager's translation and rotation, because AdjustValidPosition expects its
        // frame. The lift is added before the height is cut to cells.
        tw::Vector3 local =
            tw::Quaternion::Inverse(frame->GetRotation()) * (hit.point - frame->GetPosition());
        local.y += kSurfaceLift;
        ghost->GetTransform()->SetLocalPosition(
            ghost->AdjustValidPosition(local, snapped, *manager));
        placed = true;
    }
    // With the plane at 0, the origin at height 10 and direction.y -0.5, the distance is 20; with
    // +0.5 it is -20 and is rejected.
    if (!placed && rRay.direction.y != 0.0f) {
        // Only ahead: a ray that points away from the plane or along it leaves the ghost.
        const float distance = (frame->GetPosition().y - rRay.origin.y) / rRay.direction.y;
        if (distance >= 0.0f && std::isfinite(distance))
            ghost->GetTransform()->SetPosition(rRay.GetPoint(distance));
    }

    // Comes before Tint, which asks IsAimBuilding to decide whether the ghost is shown.
    if (!HasQuickBuildingItem())
        UpdateAimBuilding(manager->GetBuildingByRay(rRay));

    CurrentBuildingSnapped = snapped;
    // Judged after the move, since CanBuilding works on the ghost's current transform.
    CurrentBuildingValid = (!ghost->OnlyTrack || snapped) && ghost->CanBuilding(*manager);
    Tint(*ghost, CurrentBuildingValid);
}

void BuildingEditor::DoRefreshBuildingTrack(const tw::Vector3& rReferencePosition,
                                            BuildingManager& rManager) {
    if (Building* ghost = CurrentBuildingObject.Get())
        ghost->RefreshBuildingTrack(rReferencePosition, rManager);
}

bool BuildingEditor::DoSpawn() {
    Building* ghost = CurrentBuildingObject.Get();
    BuildingManager* manager = Manager.Get();
    // CurrentBuildingValid dates from the last DoTrackUpdate, so the grid is asked again at the
    // moment of placing.
    if (ghost == nullptr || manager == nullptr || !manager->CanSpawnBuilding(*ghost) ||
        !CurrentBuildingValid || !CanBuilding())
        return false;
    DoBuilding();
    return true;
}

void BuildingEditor::UpdateAimBuilding(Building* rBuilding) {
    // An unchanged aim returns early, so the materials are not swapped on each update.
    if (rBuilding == AimBuilding.Get())
        return;
    if (Building* old = AimBuilding.Get())
        old->ResetMaterial();
    AimBuilding = tw::Ref<Building>(rBuilding);
    const BuildingManager* manager = Manager.Get();
    if (rBuilding != nullptr && manager != nullptr)
        rBuilding->ReplaceMaterial(manager->MatBuildingAim.Get());
}

void BuildingEditor::DoRecoveryAimBuilding() {
    Building* aimed = AimBuilding.Get();
    if (aimed == nullptr)
        return;
    // The tint comes off before the piece is handed over. The aim is dropped even if there is no
    // MBuilding to take it.
    aimed->ResetMaterial();
    if (MBuilding* building = MBuilding::Instance())
        building->DoRecoveryBuilding(aimed);
    AimBuilding = nullptr;
}

// Needs a live Manager, which DoTrackUpdate has checked before calling.
void BuildingEditor::Tint(Building& rGhost, bool bValid) {
    const BuildingManager* manager = Manager.Get();
    tw::Material* tint = bValid ? manager->MatBuildingGREEN.Get() : manager->MatBuildingRED.Get();
    // Without a tint material the ghost keeps its present look.
    if (tint != nullptr && tint != mGhostTint) {
        rGhost.ReplaceMaterial(tint);
        mGhostTint = tint;
    }
    // An invalid ghost is hidden while a piece is aimed at, leaving that piece's tint in view.
    Show(rGhost, bValid || !IsAimBuilding());
}

void BuildingEditor::Show(Building& rGhost, bool bShown) {
    // The flag outlives a single ghost, which is why EndBuilding shows the old one before freeing
    // it: flag and renderers then agree for the next.
    if (bShown == mGhostShown)
        return;
    // Hidden by its renderers: the ghost object stays active, and so do its queries.
    for (tw::MeshRenderer* renderer :
         rGhost.GetGameObject()->GetComponentsInChildren<tw::MeshRenderer>(true))
        renderer->SetEnabled(bShown);
    mGhostShown = bShown;
}

}  // namespace Game::Tidewend
