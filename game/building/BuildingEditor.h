#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"

namespace tw {
class Material;
}

namespace Game::Tidewend {

class Building;
class BuildingManager;

// The placement ghost of the chosen piece under a building manager: steered onto snap
// tracks or the ship's surface, tinted by its validity, turned, placed; and the piece
// aimed at for dismantling. What a piece costs and how it is placed is the game's part.
class BuildingEditor {
  public:
    static constexpr float kTrackRayLength = 100.0f;
    static constexpr float kSurfaceRayLength = 100.0f;
    // Half a cell and a little: a point on a surface lies in the cell above it.
    static constexpr float kSurfaceLift = 0.31f;

    explicit BuildingEditor(BuildingManager* rManager);
    virtual ~BuildingEditor() = default;
    BuildingEditor(const BuildingEditor&) = delete;
    BuildingEditor& operator=(const BuildingEditor&) = delete;

    tw::Ref<BuildingManager> Manager;
    tw::Ref<Building> CurrentBuildingObject;
    tw::Ref<Building> AimBuilding;
    bool CurrentBuildingValid = false;
    // Whether the last steering put the ghost where its kind belongs (a track or, for
    // pieces that align to sections, above a floor).
    bool CurrentBuildingSnapped = false;

    bool IsBuilding() const { return static_cast<bool>(CurrentBuildingObject); }
    bool IsAimBuilding() const { return static_cast<bool>(AimBuilding); }

    // A fresh ghost under the manager, on the editor's layer; its Rotation is kept.
    void BeginBuilding();
    // The ghost back to its pool and the aimed piece untinted; both forgotten.
    void EndBuilding();
    void RefreshBuilding();
    void DoRotation();
    // The per-frame steering along the aim ray.
    void DoTrackUpdate(const tw::Ray& rRay);
    void DoRefreshBuildingTrack(const tw::Vector3& rReferencePosition, BuildingManager& rManager);
    // Places the ghost's piece when it is free, valid and affordable.
    bool DoSpawn();
    void UpdateAimBuilding(Building* rBuilding);
    // Dismantles the aimed piece with refund.
    void DoRecoveryAimBuilding();

    virtual Building* AllocBuilding() = 0;
    virtual void FreeBuilding(Building& rBuilding) = 0;
    virtual void DoBuilding() = 0;
    virtual bool CanBuilding() = 0;

  protected:
    // A held building item is placed instead of the chosen piece: it is paid for already
    // and aiming marks nothing for dismantling.
    virtual bool HasQuickBuildingItem() const { return false; }

  private:
    void Tint(Building& rGhost, bool bValid);
    void Show(Building& rGhost, bool bShown);

    // The tint the ghost wears, so that an unchanged one is not swapped again each frame.
    const tw::Material* mGhostTint = nullptr;
    bool mGhostShown = true;
};

}  // namespace Game::Tidewend
