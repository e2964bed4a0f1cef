/*
 * Shapes a snap track to the footprint of a piece: Awake finds the track's box collider, and
 * RestoreData sizes it and then places and turns the track in its parent's frame. Awake has to
 * come first, since without the collider RestoreData leaves the track untouched.
 */
#include "game/building/BuildingTrack.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/building/Building.h"
#include "game/building/BuildingManager.h"

namespace Game::Tidewend {

void BuildingTrack::Awake() {
    mBoxCollider = tw::Ref<tw::BoxCollider>(GetComponent<tw::BoxCollider>());
}

void BuildingTrack::RestoreData(const Building& rBuilding, const Vector3Int& rGPosition,
                                EBuildingRotation eRotation) {
    tw::BoxCollider* box = mBoxCollider.Get();
    if (box == nullptr)
        return;
    const float cell = Building::kGridSize;
    // The extents are not swapped for Left or Right; the rotation set at the end turns the whole
    // box.
    box->SetSize(tw::Vector3(static_cast<float>(rBuilding.XSize()),
                             static_cast<float>(rBuilding.YSize()),
                             static_cast<float>(rBuilding.ZSize())) *
                 cell);
    // The halving is an integer one: extents -2..1 centre on cell 0, not on -0.5.
    box->SetCenter(tw::Vector3(static_cast<float>((rBuilding.Min.x + rBuilding.Max.x) / 2),
                               static_cast<float>((rBuilding.Min.y + rBuilding.Max.y) / 2),
                               static_cast<float>((rBuilding.Min.z + rBuilding.Max.z) / 2)) *
                   cell);
    tw::Transform* t = GetTransform();
    t->SetLocalPosition(BuildingManager::GPositionToPosition(rGPosition));
    Rotation = eRotation;
    // With None the track keeps the local rotation it already has.
    t->SetLocalRotation(BuildingManager::GetRotation(eRotation, t->GetLocalRotation()));
}

}  // namespace Game::Tidewend
