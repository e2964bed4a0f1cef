/*
 * Derives the side of the ground grid from island size and density, and refuses sides that are too
 * small to form a cell or too large to build.
 */
#include "game/islandgen/HightMapMeshGenerator.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Skerrow::WorldGenerator {

int64_t HightMapMeshGenerator::DensityPow2(int32_t nSize, int32_t nDesity) {
    // Summed in 64 bits so an extreme density cannot overflow. Size 800 with density 5 gives 5 + 2
    // = 7, hence 128 vertices per side.
    const int64_t exponent = static_cast<int64_t>(nDesity) + nSize / 400;
    if (exponent < 0 || exponent > 31)
        return 0;
    return int64_t(1) << exponent;
}

int32_t HightMapMeshGenerator::CheckedDensityPow2(int32_t nSize, int32_t nDesity, const char* who) {
    if (nSize < 1) {
        tw::Log::Error(tw::Format("{0}: an island size of {1} has no ground", who, nSize));
        return 0;
    }
    const int64_t n = DensityPow2(nSize, nDesity);
    // Also catches the 0 that DensityPow2 returns for an exponent out of range.
    if (n < 2 || n > MaxDensityPow2) {
        tw::Log::Error(
            tw::Format("{0}: density {1} at size {2} gives a grid outside 2 .. {3} "
                       "vertices per side; nothing generated",
                       who, nDesity, nSize, MaxDensityPow2));
        return 0;
    }
    return static_cast<int32_t>(n);
}

}  // namespace Skerrow::WorldGenerator
