#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Skerrow {

// The fractal height sum of the height-map generators, rows at a time. Gives the bits of the
// plain per-sample loop: what depends only on the column (x cell, fraction, fade) is taken
// once per generation, what depends only on the row once per row, and the lattice hashes
// are kept while consecutive samples stay in one cell. Const after construction, so several
// threads may fill disjoint rows.
class HightMapSampler {
  public:
    struct Params {
        int32_t Size = 0;
        int32_t Octaves = 0;
        float Scale = 0.0f;  // the raw setting; 0 or less counts as 0.0001
        float Persistence = 0.0f;
        float Lacunarity = 0.0f;
        float HightOffset = 0.0f;
        float HightScale = 0.0f;
    };

    // rOffsets needs at least Octaves entries (x, y pairs when given as floats).
    HightMapSampler(const Params& rParams, const std::vector<tw::Vector2>& rOffsets);
    HightMapSampler(const Params& rParams, const float* pOffsetPairs);

    // Writes rows [rowBegin, rowEnd) of the Size x Size row-major map into pData; returns
    // how many (sample, octave) pairs had a non-finite coordinate (their noise is 0).
    int64_t FillRows(float* pData, int32_t rowBegin, int32_t rowEnd) const;

    // The plain loop, one sample at a time (the reference the fast rows must equal).
    static float Sample(const Params& rParams, const float* pOffsetPairs, int32_t row,
                        int32_t column, bool& rNonFinite);

  private:
    void Prepare(const float* pOffsetPairs);

    struct Column {
        int32_t Cell = 0;  // -1: not finite
        int32_t P0 = 0;    // p[cell]
        int32_t P1 = 0;    // p[cell + 1]
        float F = 0.0f;    // fraction
        float F1 = 0.0f;   // fraction - 1
        float Fade = 0.0f;
    };

    Params mParams;
    float mHalf = 0.0f;
    float mScale = 0.0f;
    std::vector<float> mOffsetY;
    std::vector<float> mFrequency;
    std::vector<float> mAmplitude;
    std::vector<Column> mColumns;  // octave-major: [k x Size + j]
};

}  // namespace Skerrow
