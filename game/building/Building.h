#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/building/EBuildingRotation.h"
#include "game/data/Vector3Int.h"

namespace tw {
class Material;
class MeshRenderer;
}  // namespace tw

namespace Game::Tidewend {

class BuildingManager;
class BuildingState;
class BuildingTrack;

// A placed piece of the ship, pooled by its template. Its footprint is the cells Min..Max
// (inclusive) around its own cell: the cell of its local position under the building
// manager, which is its parent.
class Building : public Skerrow::GameObjectPrefab {
  public:
    // Edge of one grid cell, in the manager's frame.
    static constexpr float kGridSize = 0.6f;
    // Cells per section along each axis: a section is 3 units.
    static constexpr int32_t kXSize = 5;
    static constexpr int32_t kYSize = 5;
    static constexpr int32_t kZSize = 5;

    Vector3Int Min{-1, -1, -1};
    Vector3Int Max{1, 1, 1};
    EBuildingRotation Rotation = EBuildingRotation::Forward;
    // The editor's ghost is valid only while snapped to a track.
    bool OnlyTrack = false;
    // Placed without a track, the piece aligns to the section grid.
    bool AlignFloor = false;
    // Stands on other pieces and never occupies grid cells.
    bool InFloorBuilding = false;
    // While the piece is the editor's ghost.
    bool TempBuilding = false;

    int32_t XSize() const { return Max.x - Min.x + 1; }
    int32_t YSize() const { return Max.y - Min.y + 1; }
    int32_t ZSize() const { return Max.z - Min.z + 1; }

    // No longer a ghost.
    void OnSpawn() override;
    // The pooled object's death, then the materials a tint replaced are given back.
    void OnDied() override;

    // Forward, Right, Back, Left, then Forward again; anything else gives Forward.
    static EBuildingRotation GetNextRotation(EBuildingRotation eRotation);
    void DoNextRotation() { DoRotation(GetNextRotation(Rotation)); }
    // Unturned, then turned by eRotation, which is kept unless it is None (None leaves the
    // piece unturned and its Rotation as it was).
    void DoRotation(EBuildingRotation eRotation);
    // The state's place and turn.
    void Restore(const BuildingState& rState);
    // The track's place and turn; nothing without a track.
    void RestoreTrack(const BuildingTrack* rTrack);

    // Whether the piece may stand where it is: its footprint free, or for a piece standing
    // on others, nothing of the ship in its box and the ship below it.
    virtual bool CanBuilding(BuildingManager& rManager);
    // Where the editor's ghost goes for a point of the ship's surface (manager's frame)
    // when no track holds it; rSnapped tells whether it sits where its kind belongs.
    virtual tw::Vector3 AdjustValidPosition(const tw::Vector3& rPosition, bool& rSnapped,
                                            BuildingManager& rManager);

    // Offers the snap tracks of this piece's kind around the reference position; the base
    // offers none.
    virtual void RefreshBuildingTrack(const tw::Vector3& rReferencePosition,
                                      BuildingManager& rManager);

    // The grid position of the piece's own cell.
    Vector3Int GetGridPosition() const;
    // The unrotated footprint measured between cell centres, in the manager's frame.
    void GetBounds(tw::Vector3& rMin, tw::Vector3& rMax) const;
    // Widens the box to hold the piece's bounds.
    void RefreshBounds(tw::Vector3& rMin, tw::Vector3& rMax) const;

    // Every renderer under the piece, inactive ones included, shows rMaterial in each of
    // its slots; what they showed is recorded, and a recorded set is given back first.
    void ReplaceMaterial(tw::Material* rMaterial);
    // Gives every recorded renderer its recorded array back and forgets them.
    void ResetMaterial();
    // How many renderers hold a tint now.
    size_t RecordedMaterialCount() const {
        return mRecordedMaterials ? mRecordedMaterials->size() : 0;
    }

  private:
    struct RecordedMaterials {
        tw::Ref<tw::MeshRenderer> Renderer;
        std::vector<tw::Ref<tw::Material>> Materials;
    };
    // By the renderer's instance id; made on the first tint.
    std::unique_ptr<std::map<int, RecordedMaterials>> mRecordedMaterials;
};

}  // namespace Game::Tidewend
