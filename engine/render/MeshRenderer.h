#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Object.h"

namespace tw {

class Material;

// Draws the mesh of the object's MeshFilter with its materials (one per sub-mesh; the
// first one for the whole mesh).
class MeshRenderer : public Behaviour {
  public:
    static const std::vector<MeshRenderer*>& AllRenderers();

    Material* GetSharedMaterial() const;
    void SetSharedMaterial(Material* material);
    const std::vector<Ref<Material>>& GetSharedMaterials() const { return mMaterials; }

    // The mesh's box in world space (a point at the object when there is no mesh).
    Bounds GetWorldBounds() const;
    // Whether the last drawn frame showed it to some camera.
    bool IsVisible() const { return mVisible; }
    // A mark for the frame being drawn; IsVisible takes it when the frame is committed.
    void SetVisibleByRenderer(bool visible) { mSeen = visible; }
    bool SeenThisFrame() const { return mSeen; }
    // Makes the mark the visibility; true when that changed it.
    bool TakeMarks() {
        bool changed = mVisible != mSeen;
        mVisible = mSeen;
        return changed;
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterRenderTypes();
    std::vector<Ref<Material>> mMaterials;
    bool mVisible = false;
    bool mSeen = false;
};

}  // namespace tw
