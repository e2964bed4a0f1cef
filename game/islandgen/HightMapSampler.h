#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Skerrow {

// The fractal height sum of the height-map generators, rows at a time. Gives the bits of the
// plain per-sample loop: what depends only on the column (x cell, fraction, fade) is taken
// once per generation, what depends only on the row once per row, the lattice hashes are
// kept while consecutive samples stay in one cell, and the arithmetic runs four samples at
// a time in the same order. Const after construction, so threads may fill disjoint rows.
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

    // Octaves beyond rOffsets are left out; pOffsetPairs (x0, y0, x1, ...) must cover them.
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

    // Column tables, octave-major ([k x Size + j]): the x cell (-1: not finite), p[cell],
    // p[cell + 1], the fraction, the fraction - 1 and the fade.
    std::vector<int32_t> mCell;
    std::vector<int32_t> mP0;
    std::vector<int32_t> mP1;
    std::vector<float> mF;
    std::vector<float> mF1;
    std::vector<float> mFade;

    Params mParams;
    float mHalf = 0.0f;
    float mScale = 0.0f;
    std::vector<float> mOffsetY;
    std::vector<float> mFrequency;
    std::vector<float> mAmplitude;
};

}  // namespace Skerrow
