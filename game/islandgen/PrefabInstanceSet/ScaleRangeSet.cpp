/*
 * Sets one drawn or fixed scale on all three axes of a spawned instance.
 */
#include "game/islandgen/PrefabInstanceSet/ScaleRangeSet.h"

#include "engine/core/Transform.h"

namespace Skerrow::WorldGenerator::PrefabInstanceSet {

void ScaleRangeSet::OnSpawned(tw::GameObject& rInstance,
                              PrefabSpawn::IGeneratrContext& rContext) const {
    float s;
    // Both bounds 0 mean scale 1, not a vanished instance; both 1.2 give 1.2.
    if (MinScale == MaxScale)
        s = MinScale == 0.0f ? 1.0f : MinScale;
    else
        s = rContext.Random().Range(MinScale, MaxScale);
    rInstance.GetTransform()->SetLocalScale({s, s, s});
}

}  // namespace Skerrow::WorldGenerator::PrefabInstanceSet
