#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/nav/NavBuildOperation.h"
#include "engine/nav/NavBuildSettings.h"

namespace tw {

// One tile of the navigation mesh, built from the world's triangles inside its box: an
// axis-aligned box at the object's position plus `center`, of size `size` (the object's
// rotation and scale are not applied). Destroying the surface removes its tile.
class NavMeshSurface : public Behaviour {
  public:
    NavMeshSurface();

    const NavBuildSettings& GetSettings() const { return mSettings; }
    void SetSettings(const NavBuildSettings& settings) { mSettings = settings; }
    Vector3 GetSize() const { return mSize; }
    void SetSize(Vector3 size) { mSize = size; }
    Vector3 GetCenter() const { return mCenter; }
    void SetCenter(Vector3 center) { mCenter = center; }

    // Takes the triangles in the box now, builds in the background and adds the tile in
    // a later frame; the tile replaces the one built before. Never null: a refused
    // build (inactive object, bad settings or box) is done at once, without a tile.
    std::shared_ptr<NavBuildOperation> BuildAsync();
    // The tile of the last finished build is in the mesh.
    bool HasTile() const;

  protected:
    void OnDestroy() override;

  private:
    friend void RegisterNavTypes();

    NavBuildSettings mSettings;
    Vector3 mSize{60.0f, 40.0f, 60.0f};
    Vector3 mCenter;
};

}  // namespace tw
