/*
 * Draws a random shift per octave, so that the seed decides which part of the noise field an
 * octave shows.
 */
#include "game/islandgen/HightMapSetting.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Skerrow {

std::vector<tw::Vector2> HightMapSetting::GetRandomOctaveOffset(tw::Vector2 rOffset,
                                                                ERandom& rRandom) const {
    std::vector<tw::Vector2> offsets;
    if (Octaves > MaxOctaves) {
        tw::Log::Error(tw::Format("HightMapSetting: {0} octaves is more than {1}; no offsets drawn",
                                  Octaves, MaxOctaves));
        return offsets;
    }
    // A negative count cast to size_t would ask for an enormous reservation.
    if (Octaves > 0)
        offsets.reserve(static_cast<size_t>(Octaves));
    for (int32_t k = 0; k < Octaves; ++k) {
        // Two statements fix the order of the draws. As arguments of one call their order would be
        // unspecified, and a seed could give different maps on different builds.
        const int a = rRandom.Range(-100000, 100000);
        const int b = rRandom.Range(-100000, 100000);
        offsets.emplace_back(rOffset.x + static_cast<float>(a), rOffset.y + static_cast<float>(b));
    }
    return offsets;
}

}  // namespace Skerrow
