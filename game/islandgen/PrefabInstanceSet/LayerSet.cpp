/*
 * Applies the chosen layer rule to a freshly spawned instance; the random context is not used, so
 * this set never shifts later draws.
 */
#include "game/islandgen/PrefabInstanceSet/LayerSet.h"

#include "engine/core/Transform.h"
#include "framework/core/GameObjectExtension.h"

namespace Skerrow::WorldGenerator::PrefabInstanceSet {

void LayerSet::OnSpawned(tw::GameObject& rInstance, PrefabSpawn::IGeneratrContext&) const {
    switch (Layer) {
        case ELayer::None:
            return;
        case ELayer::Inherit:
            // The parent must be attached before this runs; an instance without one keeps its
            // layer.
            if (tw::GameObject* parent = rInstance.ParentObject())
                GameObjectExtension::SetLayer(&rInstance, parent->GetLayer());
            return;
        case ELayer::ForceLayer:
            GameObjectExtension::SetLayerFromName(&rInstance, ForceLayer);
            return;
    }
}

}  // namespace Skerrow::WorldGenerator::PrefabInstanceSet
