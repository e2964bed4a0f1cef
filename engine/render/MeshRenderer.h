#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Object.h"

namespace tw {

class Material;

// Draws the mesh of the object's MeshFilter with its materials (one per sub-mesh; the
// first one for the whole mesh). Disabled, it is hidden while its object stays active.
class MeshRenderer : public Behaviour {
  public:
    static const std::vector<MeshRenderer*>& AllRenderers();

    // The first material; setting it makes the array that one material.
    Material* GetSharedMaterial() const;
    void SetSharedMaterial(Material* material);
    // The whole array, replaced whole (its length is kept as given).
    const std::vector<Ref<Material>>& GetSharedMaterials() const { return mMaterials; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);

    // The mesh's box in world space (a point at the object when there is no mesh).
    Bounds GetWorldBounds() const;
    // Whether the last drawn frame showed it to some camera.
    bool IsVisible() const { return mVisible; }
    void SetVisibleByRenderer(bool visible) { mVisible = visible; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterRenderTypes();
    std::vector<Ref<Material>> mMaterials;
    bool mVisible = false;
};

}  // namespace tw
