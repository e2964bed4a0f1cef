#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class Camera;
class MeshRenderer;

// One level of detail: shown while the group's height on screen, as a fraction of the
// screen height, is at least the transition height.
struct LOD {
    float screenRelativeTransitionHeight = 0.0f;
    std::vector<Ref<MeshRenderer>> renderers;
};

// Chooses which renderers of an object draw, by how large the object appears. Levels
// run from the finest (largest transition height) to the coarsest; below the last
// transition nothing draws. The quality level scales the heights (LodBias).
class LODGroup : public Behaviour {
  public:
    static const std::vector<LODGroup*>& AllGroups();
    // 0.6, 1 and 1.5 for the quality levels Low, Medium and High.
    static float LodBias();

    // Transition heights must fall from level to level and lie in [0, 1]; otherwise the
    // levels are refused with an error.
    bool SetLODs(std::vector<LOD> lods);
    const std::vector<LOD>& GetLODs() const { return mLods; }
    int LodCount() const { return static_cast<int>(mLods.size()); }

    // World size of the group (its largest extent) and its centre in local space.
    float GetSize() const { return mSize; }
    void SetSize(float size) { mSize = size; }
    Vector3 GetLocalReferencePoint() const { return mLocalReference; }
    void SetLocalReferencePoint(Vector3 p) { mLocalReference = p; }
    // Size and centre from the renderers of every level.
    void RecalculateBounds();

    // A level index to show whatever the distance; -1 chooses by size again.
    void ForceLOD(int index);
    // The fraction of the camera's view height the group fills.
    float RelativeHeight(const Camera& camera) const;
    // The level that `camera` shows, or -1 when the group is too small to show.
    int SelectLOD(const Camera& camera) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterRenderTypes();

    std::vector<LOD> mLods;
    float mSize = 1.0f;
    Vector3 mLocalReference;
    int mForced = -1;
};

}  // namespace tw
