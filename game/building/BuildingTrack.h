#pragma once

#include "engine/core/Object.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/building/EBuildingRotation.h"
#include "game/data/Vector3Int.h"

namespace tw {
class BoxCollider;
}

namespace Game::Tidewend {

class Building;

// A snap track: a pooled invisible box, on the track layer, where the editor's ghost may
// go. A ray that hits it puts the ghost on the track's place with the track's turn.
class BuildingTrack : public Skerrow::GameObjectPrefab {
  public:
    // A track has no per-frame work.
    BuildingTrack() { SetReceivesUpdates(false); }

    // The turn the ghost takes on this track.
    EBuildingRotation Rotation = EBuildingRotation::None;

    // The box on the track's own object, or null when it has none.
    tw::BoxCollider* GetBoxCollider() const { return mBoxCollider.Get(); }

    // Covers the piece's unrotated footprint at cell rGPosition under the manager, which
    // must already be the parent: box size and centre from the piece's extents, local
    // position, and a turn of eRotation (None keeps the turn the track had). Nothing
    // changes without a box collider.
    void RestoreData(const Building& rBuilding, const Vector3Int& rGPosition,
                     EBuildingRotation eRotation);

  protected:
    // The box is looked up as soon as the copy exists, not at a start: a fresh copy is
    // filled in the frame it is taken, and a track gets no updates to start with.
    void Awake() override;

  private:
    tw::Ref<tw::BoxCollider> mBoxCollider;
};

}  // namespace Game::Tidewend
