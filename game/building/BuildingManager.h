#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"
#include "game/building/Building.h"
#include "game/building/EBuildingRotation.h"
#include "game/building/GridData.h"
#include "game/data/Vector3Int.h"

namespace tw {
class Material;
class TypeInfo;
}  // namespace tw

namespace Game::Tidewend {

class Building;
class BuildingTrack;

// The ship's building grid: a cube of GridMapSize cells per edge, centred on this
// object, in its local frame, where every placed piece hangs. A cell with grid position g
// has its centre at g x Building::kGridSize; its index is g shifted into 0..n-1.
class BuildingManager : public tw::Behaviour {
  public:
    using GridVisitor = std::function<bool(Building&, const Vector3Int&)>;

    int32_t GridMapSize = 0;
    // Translucent tints of the editor: an invalid ghost, a valid ghost, the piece aimed at
    // for recovery. Made when the manager wakes unless the template gave them.
    tw::Ref<tw::Material> MatBuildingRED;
    tw::Ref<tw::Material> MatBuildingGREEN;
    tw::Ref<tw::Material> MatBuildingAim;
    // n x n x n cells, x outermost.
    std::vector<GridData> GridMap;
    // The live snap tracks.
    std::vector<BuildingTrack*> BuildingTrackList;

    // A fresh map of nSize^3 free cells; a size below 0 is refused (logged).
    void InializeGridMap(int32_t nSize);

    // Per axis the coordinate over the cell edge, rounded with halves to even.
    static Vector3Int PositionToGPosition(const tw::Vector3& rLocalPosition);
    // Only the manager's position is taken off, not its rotation or scale.
    Vector3Int WorldPositionToGPosition(const tw::Vector3& rWorldPosition) const;
    static tw::Vector3 GPositionToPosition(const Vector3Int& rGPosition);
    Vector3Int GPositionToIndex(const Vector3Int& rGPosition) const;
    Vector3Int IndexToGPosition(const Vector3Int& rIndex) const;
    bool IsValidIndex(const Vector3Int& rIndex) const;
    // None for a cell outside the map.
    GridData* GetGridDataFromGPosition(const Vector3Int& rGPosition);
    GridData* GetGridDataFromWorldPosition(const tw::Vector3& rWorldPosition);

    // None: rOrigin; Forward: no turn; Right, Back, Left: 90, 180, 270 degrees about up
    // (Right takes forward onto +x); anything else: no turn.
    static tw::Quaternion GetRotation(EBuildingRotation eRotation, const tw::Quaternion& rOrigin);
    // The vector turned by the rotation, each component rounded with halves to even.
    static Vector3Int Rotation(EBuildingRotation eRotation, const Vector3Int& rVector);

    // Visits the footprint cells at rGPosition (x outermost, then y, then z; Left and
    // Right swap the x and z extents) until the visitor answers false.
    static void DoForeachBuildingGrid(Building& rBuilding, const Vector3Int& rGPosition,
                                      EBuildingRotation eRotation, const GridVisitor& rVisitor);
    // Whether every footprint cell exists and is free: at the piece's own cell and turn,
    // or at a given cell (plus offsets) and turn.
    bool CanSpawnBuilding(Building& rBuilding);
    bool CanSpawnBuilding(Building& rBuilding, const Vector3Int& rGPosition,
                          EBuildingRotation eRotation);
    bool CanSpawnBuilding(Building& rBuilding, const Vector3Int& rGPosition, int32_t nXOffset,
                          int32_t nYOffset, int32_t nZOffset, EBuildingRotation eRotation);

    // Fills the piece's cells when they are all free, else fills nothing (logged).
    void OnCreateBuilding(Building* rBuilding);
    // Frees the piece's cells, whichever piece holds them.
    void OnDestroyBuilding(Building* rBuilding);
    void DoFilBuilding(Building& rBuilding);
    // The piece in the cell g + offset, or none.
    Building* GetBuilding(const Vector3Int& rGPosition, int32_t nXOffset, int32_t nYOffset,
                          int32_t nZOffset);
    // The registered run-time class of that piece, or none (no piece, or a class never
    // registered).
    const tw::TypeInfo* GetBuildingType(const Vector3Int& rGPosition, int32_t nXOffset,
                                        int32_t nYOffset, int32_t nZOffset);
    // Whether that piece is exactly a T, or with bInherit a T or a subclass of it.
    template <class T>
    bool CheckBuildingType(const Vector3Int& rGPosition, int32_t nXOffset, int32_t nYOffset,
                           int32_t nZOffset, bool bInherit);

    // A track from the game's template pool; the base has no pool and gives none.
    virtual BuildingTrack* AllocTrack();
    // Back to the pool it came from.
    virtual void FreeTrack(BuildingTrack* rTrack);
    // A track under this manager covering the piece's footprint at the cell, appended to
    // BuildingTrackList; nothing when the pool gives none.
    void CreateBuildingTrack(Building& rBuilding, const Vector3Int& rGPosition,
                             EBuildingRotation eRotation);
    // A track at the cell plus offsets only where the piece, so turned, would fit. Tracks
    // occupy no cells: one place may get two tracks.
    void CheckAndCreateBuildingTrack(Building& rBuilding, const Vector3Int& rGPosition,
                                     int32_t nXOffset, int32_t nYOffset, int32_t nZOffset,
                                     EBuildingRotation eRotation);
    // Every live track back to the pool; the list is left empty.
    void ClearBuildingTrack();

    // The piece hit by a ray of at most 30 units on this object's layer (the hit object or
    // its nearest parent piece), or none.
    Building* GetBuildingByRay(const tw::Ray& rRay) const;

  protected:
    void Awake() override;

  private:
    size_t Offset(const Vector3Int& rIndex) const;
};

template <class T>
bool BuildingManager::CheckBuildingType(const Vector3Int& rGPosition, int32_t nXOffset,
                                        int32_t nYOffset, int32_t nZOffset, bool bInherit) {
    static_assert(std::is_base_of_v<Building, T>, "a kind of piece");
    const Building* piece = GetBuilding(rGPosition, nXOffset, nYOffset, nZOffset);
    if (piece == nullptr)
        return false;
    return bInherit ? dynamic_cast<const T*>(piece) != nullptr : typeid(*piece) == typeid(T);
}

}  // namespace Game::Tidewend
