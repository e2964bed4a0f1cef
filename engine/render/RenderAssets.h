#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Object.h"

namespace tw {

// Owner of the meshes, materials and textures made at run time. Users keep handles
// (Ref<Mesh> and the like); an asset that no handle points to any more, or that was
// destroyed, is freed by the next ReleaseUnused, together with what the renderer uploaded
// for it. Pinned assets (HideFlags::DontUnloadUnusedAsset) are kept.
class RenderAssets {
  public:
    // Takes ownership; returns the asset.
    static Object* Adopt(std::unique_ptr<Object> asset);
    template <class T>
    static T* Adopt(std::unique_ptr<T> asset) {
        T* raw = asset.get();
        Adopt(std::unique_ptr<Object>(std::move(asset)));
        return raw;
    }
    // Returns how many assets were freed.
    static int ReleaseUnused();
    static size_t Count();
    // Frees everything (tests, the end of a run).
    static void Clear();
};

}  // namespace tw
