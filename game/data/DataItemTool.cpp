/*
 * Derives what a tool hits from its row: the layer string is split once and kept, and the mask is
 * worked out from those names on each call.
 */
#include "game/data/DataItemTool.h"

#include "engine/core/LayerMask.h"

namespace Game::Tidewend {

const std::vector<std::string>& DataItemTool::GetHitLayers() {
    if (!HitLayrsList) {
        std::vector<std::string> names;
        if (!HitLayers.empty()) {
            size_t start = 0;
            while (true) {
                size_t comma = HitLayers.find(',', start);
                if (comma == std::string::npos) {
                    names.push_back(HitLayers.substr(start));
                    break;
                }
                // "A,,B" gives "A", "" and "B"; a trailing comma gives a last empty name.
                names.push_back(HitLayers.substr(start, comma - start));
                start = comma + 1;
            }
        }
        HitLayrsList = std::move(names);
    }
    return *HitLayrsList;
}

int DataItemTool::GetHitLayerMask() {
    int mask = 0;
    for (const std::string& name : GetHitLayers()) {
        int layer = tw::LayerMask::NameToLayer(name);
        // A negative layer adds no bit; layers 3 and 5 give 8 | 32 = 40.
        if (layer >= 0)
            mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

SpawnAttackShape DataItemTool::CreateSpawnAttackShape() const {
    return SpawnAttackShape{AttackShapePrefab, AttackScale, AttackDistance, AttackLife};
}

}  // namespace Game::Tidewend
