#pragma once

namespace Skerrow::WorldGenerator {

// How the island mesh kernel shapes the ground from the height map.
struct HightMapMeshSetting {
    // Fraction of half the island size inside which the ground follows the height map; the
    // scattering places objects within it too.
    float Radius = 0.0f;
    // The height the ground eases to beyond the radius.
    float RadiusOutsideHight = 0.0f;
    float HightMin = -3.4028235e38f;
    float HightMax = 3.4028235e38f;
};

}  // namespace Skerrow::WorldGenerator
