/*
 * Puts a whole object tree on one layer, given by number or by name. Both entry points finish
 * their checks before the recursive walk starts, so a refused call leaves no part of the tree
 * changed.
 */
#include "framework/core/GameObjectExtension.h"

#include "engine/core/Format.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"

namespace Skerrow {

// Recurses once per level of the hierarchy. The callers have already checked the object and the
// layer; the child count is read once, and an empty child slot is skipped.
void GameObjectExtension::SetLayerTree(tw::GameObject& rObject, int layer) {
    rObject.SetLayer(layer);
    for (size_t i = 0, n = rObject.ChildCount(); i < n; ++i) {
        if (tw::GameObject* child = rObject.ChildAt(i))
            SetLayerTree(*child, layer);
    }
}

void GameObjectExtension::SetLayer(tw::GameObject* gameObject, int layer) {
    if (!tw::IsAlive(gameObject))
        return;
    if (layer < 0 || layer >= tw::LayerMask::kLayerCount) {
        tw::Log::Error(tw::Format("SetLayer: layer {0} is outside 0..31; '{1}' is unchanged", layer,
                                  gameObject->GetName()));
        return;
    }
    SetLayerTree(*gameObject, layer);
}

void GameObjectExtension::SetLayerFromName(tw::GameObject* gameObject, std::string_view layerName) {
    if (!tw::IsAlive(gameObject))
        return;
    int layer = tw::LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        tw::Log::Warning(tw::Format("SetLayerFromName: unknown layer \"{0}\"; '{1}' is unchanged",
                                    layerName, gameObject->GetName()));
        return;
    }
    SetLayerTree(*gameObject, layer);
}

}  // namespace Skerrow
