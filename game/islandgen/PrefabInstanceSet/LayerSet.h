#pragma once

#include <cstdint>
#include <string>

#include "game/islandgen/PrefabSpawn.h"

namespace Skerrow::WorldGenerator::PrefabInstanceSet {

// Puts an instance and all its descendants on a layer.
class LayerSet : public PrefabSpawn::IInstanceSet {
  public:
    enum class ELayer : int32_t {
        None = 0,
        // The parent's layer, when there is a parent.
        Inherit = 1,
        ForceLayer = 2,
    };

    ELayer Layer = ELayer::Inherit;
    // The layer's name; used with ELayer::ForceLayer.
    std::string ForceLayer;

    bool IsForceLayer() const { return Layer == ELayer::ForceLayer; }
    void OnSpawned(tw::GameObject& rInstance, PrefabSpawn::IGeneratrContext&) const override;
};

}  // namespace Skerrow::WorldGenerator::PrefabInstanceSet
