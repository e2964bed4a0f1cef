/*
 * Holds the only owning pointers to adopted assets and frees those nobody has a handle to. Adopt
 * puts an asset in the store, and ReleaseUnused sweeps it on demand. A raw pointer does not count
 * as use, so code that keeps an asset across a sweep needs a handle or the pin flag.
 */
#include "engine/render/RenderAssets.h"

#include <vector>

namespace tw {

namespace {
std::vector<std::unique_ptr<Object>>& Store() {
    static auto* store = new std::vector<std::unique_ptr<Object>>();
    return *store;
}
}  // namespace

Object* RenderAssets::Adopt(std::unique_ptr<Object> asset) {
    Object* raw = asset.get();
    // Null is passed back but not stored, since the sweep dereferences every entry.
    if (raw)
        Store().push_back(std::move(asset));
    return raw;
}

int RenderAssets::ReleaseUnused() {
    auto& store = Store();
    int released = 0;
    std::vector<std::unique_ptr<Object>> kept;
    kept.reserve(store.size());
    for (auto& asset : store) {
        bool pinned = HasFlag(asset->GetHideFlags(), HideFlags::DontUnloadUnusedAsset);
        // The asset's own reference to its life block is the only one: no handle is left.
        bool unused = asset->LifeBlock().use_count() == 1;
        // Pinning protects only living assets; a destroyed one goes even when pinned.
        if (!asset->IsAlive() || (unused && !pinned)) {
            ++released;
        } else {
            kept.push_back(std::move(asset));
        }
    }
    // After the swap the store holds only the survivors, and the dropped assets are freed as the
    // old list goes out of scope. A handle held by a dropped asset still counted during this
    // sweep, so what it pointed to can go only in a later one.
    store.swap(kept);
    return released;
}

size_t RenderAssets::Count() {
    return Store().size();
}

void RenderAssets::Clear() {
    Store().clear();
}

}  // namespace tw
