/*
 * Keeps a cubic map of cells that records which building piece occupies which cell, and converts
 * between world positions, signed grid positions centred on the manager and array offsets.
 * Placing, removing and testing a piece share one walk over its turned footprint, so they agree on
 * the cells involved. InializeGridMap has to give the map a size before a piece can be entered,
 * since a cell outside the map counts as not free. The manager also holds the list of snap tracks
 * offered for the current ghost, the tint materials, and the ray query for the piece aimed at.
 */
#include "game/building/BuildingManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "game/building/Building.h"
#include "game/building/BuildingTrack.h"

namespace Game::Tidewend {

namespace {

constexpr float kRayLength = 30.0f;

// Halves go to the even neighbour under the default rounding mode: 0.5 gives 0, 1.5 gives 2 and
// 2.5 gives 2. Grid positions depend on this at cell borders, so std::round would move points
// lying exactly there.
int32_t RoundHalfEven(float fValue) {
    return static_cast<int32_t>(std::nearbyint(fValue));
}

tw::Material* MakeTint(const char* pName, tw::Color rColor) {
    tw::Material* material = tw::Material::Create(tw::Shaders::kUnlit, pName);
    material->SetMainColor(rColor);
    // The tints have an alpha of about one half, which needs blending to let the scene show
    // through.
    material->SetTransparent(true);
    return material;
}

// Fills an empty slot only, so a material assigned beforehand is kept and a repeated Awake makes
// no second one.
void EnsureTint(tw::Ref<tw::Material>& rSlot, const char* pName, tw::Color rColor) {
    if (!rSlot)
        rSlot = tw::Ref<tw::Material>(MakeTint(pName, rColor));
}

}  // namespace

void BuildingManager::Awake() {
    EnsureTint(MatBuildingRED, "MatBuildingRED", tw::Color(0.95f, 0.15f, 0.1f, 0.45f));
    EnsureTint(MatBuildingGREEN, "MatBuildingGREEN", tw::Color(0.2f, 0.9f, 0.3f, 0.45f));
    EnsureTint(MatBuildingAim, "MatBuildingAim", tw::Color(1.0f, 0.7f, 0.1f, 0.5f));
}

void BuildingManager::InializeGridMap(int32_t nSize) {
    // Checked before the casts below, where a negative number would turn into an enormous size_t.
    if (nSize < 0) {
        tw::Log::Error("BuildingManager.InializeGridMap: a negative size; the map is kept", this);
        return;
    }
    GridMapSize = nSize;
    // Every cell is reset, even when the size is unchanged; pieces entered earlier are forgotten
    // and are not entered again here. A size of 0 leaves an empty map in which each lookup gives
    // null.
    GridMap.assign(
        static_cast<size_t>(nSize) * static_cast<size_t>(nSize) * static_cast<size_t>(nSize),
        GridData{});
}

Vector3Int BuildingManager::PositionToGPosition(const tw::Vector3& rLocalPosition) {
    // Single precision on purpose: 0.3 / 0.6 is exactly one half, which rounds to 0.
    const float size = Building::kGridSize;
    return {RoundHalfEven(rLocalPosition.x / size), RoundHalfEven(rLocalPosition.y / size),
            RoundHalfEven(rLocalPosition.z / size)};
}

Vector3Int BuildingManager::WorldPositionToGPosition(const tw::Vector3& rWorldPosition) const {
    // Only the manager's position is subtracted, not its rotation, so the grid's axes are taken as
    // parallel to the world's.
    return PositionToGPosition(rWorldPosition - GetTransform()->GetPosition());
}

tw::Vector3 BuildingManager::GPositionToPosition(const Vector3Int& rGPosition) {
    return tw::Vector3(static_cast<float>(rGPosition.x), static_cast<float>(rGPosition.y),
                       static_cast<float>(rGPosition.z)) *
           Building::kGridSize;
}

Vector3Int BuildingManager::GPositionToIndex(const Vector3Int& rGPosition) const {
    // Moves the origin to the middle of the map. With a size of 100, positions -50..49 become
    // indices 0..99; with a size of 5, positions -2..2 become 0..4. IndexToGPosition must use the
    // same half to stay its inverse.
    const int32_t half = GridMapSize / 2;
    return {rGPosition.x + half, rGPosition.y + half, rGPosition.z + half};
}

Vector3Int BuildingManager::IndexToGPosition(const Vector3Int& rIndex) const {
    const int32_t half = GridMapSize / 2;
    return {rIndex.x - half, rIndex.y - half, rIndex.z - half};
}

bool BuildingManager::IsValidIndex(const Vector3Int& rIndex) const {
    const auto inside = [this](int32_t v) { return v >= 0 && v < GridMapSize; };
    return inside(rIndex.x) && inside(rIndex.y) && inside(rIndex.z);
}

// z runs fastest, then y, then x: with n = 10, index (1, 2, 3) lies at (1 * 10 + 2) * 10 + 3 =
// 123. The index must have passed IsValidIndex, because a negative part would wrap in the cast.
size_t BuildingManager::Offset(const Vector3Int& rIndex) const {
    const size_t n = static_cast<size_t>(GridMapSize);
    return (static_cast<size_t>(rIndex.x) * n + static_cast<size_t>(rIndex.y)) * n +
           static_cast<size_t>(rIndex.z);
}

GridData* BuildingManager::GetGridDataFromGPosition(const Vector3Int& rGPosition) {
    const Vector3Int index = GPositionToIndex(rGPosition);
    // A size set without a fresh map finds no cells beyond the map it has.
    if (!IsValidIndex(index) || Offset(index) >= GridMap.size())
        return nullptr;
    // This points into the map itself, so it should not be held across a call to InializeGridMap.
    return &GridMap[Offset(index)];
}

GridData* BuildingManager::GetGridDataFromWorldPosition(const tw::Vector3& rWorldPosition) {
    return GetGridDataFromGPosition(WorldPositionToGPosition(rWorldPosition));
}

tw::Quaternion BuildingManager::GetRotation(EBuildingRotation eRotation,
                                            const tw::Quaternion& rOrigin) {
    switch (eRotation) {
        case EBuildingRotation::None:
            // rOrigin matters for None alone; the other values give an absolute turn about the up
            // axis and ignore it.
            return rOrigin;
        case EBuildingRotation::Right:
            return tw::Quaternion::AngleAxis(90.0f, tw::Vector3::Up());
        case EBuildingRotation::Back:
            return tw::Quaternion::AngleAxis(180.0f, tw::Vector3::Up());
        case EBuildingRotation::Left:
            return tw::Quaternion::AngleAxis(270.0f, tw::Vector3::Up());
        default:
            return tw::Quaternion::Identity();
    }
}

Vector3Int BuildingManager::Rotation(EBuildingRotation eRotation, const Vector3Int& rVector) {
    const tw::Vector3 turned =
        GetRotation(eRotation, tw::Quaternion::Identity()) *
        tw::Vector3(static_cast<float>(rVector.x), static_cast<float>(rVector.y),
                    static_cast<float>(rVector.z));
    // The quaternion product may come out as 1.9999999 instead of 2, which a plain cast would cut
    // to 1.
    return {RoundHalfEven(turned.x), RoundHalfEven(turned.y), RoundHalfEven(turned.z)};
}

// Visits each cell of the piece's box, both bounds included, until the visitor returns false.
// Filling and clearing rely on getting the same position and rotation, or they would touch
// different cells.
void BuildingManager::DoForeachBuildingGrid(Building& rBuilding, const Vector3Int& rGPosition,
                                            EBuildingRotation eRotation,
                                            const GridVisitor& rVisitor) {
    if (!rVisitor)
        return;
    // A quarter turn exchanges the x and z extents without mirroring them. A box of x -2..2, z
    // 0..0 covers x 0..0, z -2..2 for Left and Right alike, and Back covers the same cells as
    // None.
    const bool swap = eRotation == EBuildingRotation::Left || eRotation == EBuildingRotation::Right;
    const int32_t x0 = swap ? rBuilding.Min.z : rBuilding.Min.x;
    const int32_t x1 = swap ? rBuilding.Max.z : rBuilding.Max.x;
    const int32_t z0 = swap ? rBuilding.Min.x : rBuilding.Min.z;
    const int32_t z1 = swap ? rBuilding.Max.x : rBuilding.Max.z;
    for (int32_t i = x0; i <= x1; ++i) {
        for (int32_t j = rBuilding.Min.y; j <= rBuilding.Max.y; ++j) {
            for (int32_t k = z0; k <= z1; ++k) {
                if (!rVisitor(rBuilding, {rGPosition.x + i, rGPosition.y + j, rGPosition.z + k}))
                    return;
            }
        }
    }
}

bool BuildingManager::CanSpawnBuilding(Building& rBuilding) {
    return CanSpawnBuilding(rBuilding, rBuilding.GetGridPosition(), rBuilding.Rotation);
}

bool BuildingManager::CanSpawnBuilding(Building& rBuilding, const Vector3Int& rGPosition,
                                       EBuildingRotation eRotation) {
    return CanSpawnBuilding(rBuilding, rGPosition, 0, 0, 0, eRotation);
}

bool BuildingManager::CanSpawnBuilding(Building& rBuilding, const Vector3Int& rGPosition,
                                       int32_t nXOffset, int32_t nYOffset, int32_t nZOffset,
                                       EBuildingRotation eRotation) {
    // Stays true if the box has no cells at all, that is, if a Min exceeds its Max.
    bool free = true;
    const Vector3Int at{rGPosition.x + nXOffset, rGPosition.y + nYOffset, rGPosition.z + nZOffset};
    DoForeachBuildingGrid(rBuilding, at, eRotation, [&](Building&, const Vector3Int& rCell) {
        const GridData* cell = GetGridDataFromGPosition(rCell);
        free = cell != nullptr && cell->State == EGridState::None;
        // Returning the result ends the walk at the first blocked cell, so a later free cell
        // cannot overwrite a false. A piece already entered in the map is blocked by its own
        // cells.
        return free;
    });
    return free;
}

void BuildingManager::OnCreateBuilding(Building* rBuilding) {
    if (rBuilding == nullptr || rBuilding->InFloorBuilding)
        return;
    // The whole footprint is tested before the first cell is written, so a refused piece leaves
    // the map untouched.
    if (!CanSpawnBuilding(*rBuilding)) {
        tw::Log::Error("建筑物不能放置到该位置", rBuilding);
        return;
    }
    DoFilBuilding(*rBuilding);
}

void BuildingManager::DoFilBuilding(Building& rBuilding) {
    DoForeachBuildingGrid(rBuilding, rBuilding.GetGridPosition(), rBuilding.Rotation,
                          [this](Building& rPiece, const Vector3Int& rCell) {
                              GridData* cell = GetGridDataFromGPosition(rCell);
                              if (cell == nullptr || cell->State != EGridState::None) {
                                  tw::Log::Error("建筑物放在了不能放置得地方!!", &rPiece);
                                  // Going on after a bad cell still claims the remaining free
                                  // ones; OnDestroyBuilding copes with such a partial fill by
                                  // checking the owner of each cell.
                                  return true;
                              }
                              cell->State = EGridState::Building;
                              cell->BuildingObject = tw::Ref<Building>(&rPiece);
                              return true;
                          });
}

// Must run while the piece still has the grid position and Rotation it was entered with, since its
// cells are worked out afresh from them.
void BuildingManager::OnDestroyBuilding(Building* rBuilding) {
    if (rBuilding == nullptr || rBuilding->InFloorBuilding)
        return;
    // Only the piece's own cells: a piece whose fill failed must not free its neighbour's.
    DoForeachBuildingGrid(*rBuilding, rBuilding->GetGridPosition(), rBuilding->Rotation,
                          [this](Building& rPiece, const Vector3Int& rCell) {
                              GridData* cell = GetGridDataFromGPosition(rCell);
                              if (cell == nullptr || cell->State != EGridState::Building ||
                                  cell->BuildingObject.Get() != &rPiece) {
                                  tw::Log::Warning("移除建筑时遇见建筑占用格子错误情况", &rPiece);
                                  return true;
                              }
                              cell->State = EGridState::None;
                              cell->BuildingObject = nullptr;
                              return true;
                          });
}

Building* BuildingManager::GetBuilding(const Vector3Int& rGPosition, int32_t nXOffset,
                                       int32_t nYOffset, int32_t nZOffset) {
    const GridData* cell = GetGridDataFromGPosition(
        {rGPosition.x + nXOffset, rGPosition.y + nYOffset, rGPosition.z + nZOffset});
    // Null stands for an empty cell as well as for one outside the map; callers that need to tell
    // them apart must use GetGridDataFromGPosition.
    return cell != nullptr ? cell->BuildingObject.Get() : nullptr;
}

const tw::TypeInfo* BuildingManager::GetBuildingType(const Vector3Int& rGPosition, int32_t nXOffset,
                                                     int32_t nYOffset, int32_t nZOffset) {
    const Building* piece = GetBuilding(rGPosition, nXOffset, nYOffset, nZOffset);
    return piece != nullptr ? tw::TypeOfObject(*piece) : nullptr;
}

BuildingTrack* BuildingManager::AllocTrack() {
    return nullptr;
}

void BuildingManager::FreeTrack(BuildingTrack* /*rTrack*/) {}

void BuildingManager::CreateBuildingTrack(Building& rBuilding, const Vector3Int& rGPosition,
                                          EBuildingRotation eRotation) {
    BuildingTrack* track = AllocTrack();
    // Without a track the place is simply not offered, and no null enters the list that
    // ClearBuildingTrack walks.
    if (track == nullptr)
        return;
    track->GetTransform()->SetParent(GetTransform(), false);
    track->RestoreData(rBuilding, rGPosition, eRotation);
    BuildingTrackList.push_back(track);
}

// The offsets are added before the test, so the cells tested are the very ones the track will
// stand for.
void BuildingManager::CheckAndCreateBuildingTrack(Building& rBuilding, const Vector3Int& rGPosition,
                                                  int32_t nXOffset, int32_t nYOffset,
                                                  int32_t nZOffset, EBuildingRotation eRotation) {
    const Vector3Int at{rGPosition.x + nXOffset, rGPosition.y + nYOffset, rGPosition.z + nZOffset};
    if (CanSpawnBuilding(rBuilding, at, eRotation))
        CreateBuildingTrack(rBuilding, at, eRotation);
}

// CreateBuildingTrack only appends, so the list has to be cleared before a new scan or the old
// places stay on offer. Emptying it after the loop leaves no pointer to a freed track.
void BuildingManager::ClearBuildingTrack() {
    for (BuildingTrack* track : BuildingTrackList)
        FreeTrack(track);
    BuildingTrackList.clear();
}

Building* BuildingManager::GetBuildingByRay(const tw::Ray& rRay) const {
    tw::RaycastHit hit;
    // Only colliders on the manager's own layer are hit; anything on another layer does not block
    // the ray.
    const int mask = 1 << GetGameObject()->GetLayer();
    if (!tw::Physics::Raycast(rRay.origin, rRay.direction, hit, kRayLength, mask))
        return nullptr;
    const tw::Transform* t = hit.GetTransform();
    // The collider hit may sit on a child object, so the piece is sought upwards through its
    // parents.
    return t != nullptr ? t->GetComponentInParent<Building>() : nullptr;
}

}  // namespace Game::Tidewend
