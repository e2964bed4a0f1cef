#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "framework/core/ERandom.h"

namespace Skerrow {

// The noise parameters of an island's height map. No defaults in code: all 0 until authored.
struct HightMapSetting {
    // Noise zoom; 0 or less counts as 0.0001.
    float Scale = 0.0f;
    int32_t Octaves = 0;
    // Amplitude factor from one octave to the next.
    float Persistence = 0.0f;
    // Frequency factor from one octave to the next.
    float Lacunarity = 0.0f;
    float HightOffset = 0.0f;
    float HightScale = 0.0f;

    // More octaves than this are refused: their frequencies overflow long before.
    static constexpr int32_t MaxOctaves = 1024;

    // Per octave two draws (a then b) in [-100000, 100000), added to rOffset. No octaves draw
    // nothing; more than MaxOctaves draw nothing and log an error.
    std::vector<tw::Vector2> GetRandomOctaveOffset(tw::Vector2 rOffset, ERandom& rRandom) const;
};

}  // namespace Skerrow
