#include "game/islandgen/HightMapSampler.h"

#include <cmath>

#include "game/islandgen/PerlinNoise2D.h"

namespace Skerrow {

namespace {
float EffectiveScale(float scale) {
    return scale <= 0.0f ? 0.0001f : scale;
}
}  // namespace

HightMapSampler::HightMapSampler(const Params& rParams, const std::vector<tw::Vector2>& rOffsets)
    : mParams(rParams) {
    std::vector<float> pairs;
    pairs.reserve(rOffsets.size() * 2);
    for (const tw::Vector2& o : rOffsets) {
        pairs.push_back(o.x);
        pairs.push_back(o.y);
    }
    Prepare(pairs.data());
}

HightMapSampler::HightMapSampler(const Params& rParams, const float* pOffsetPairs)
    : mParams(rParams) {
    Prepare(pOffsetPairs);
}

void HightMapSampler::Prepare(const float* pOffsetPairs) {
    const int32_t size = mParams.Size > 0 ? mParams.Size : 0;
    const int32_t octaves = mParams.Octaves > 0 ? mParams.Octaves : 0;
    mParams.Size = size;
    mParams.Octaves = octaves;
    mScale = EffectiveScale(mParams.Scale);
    mHalf = static_cast<float>(size) * 0.5f;
    mOffsetY.resize(static_cast<size_t>(octaves));
    mFrequency.resize(static_cast<size_t>(octaves));
    mAmplitude.resize(static_cast<size_t>(octaves));
    mColumns.resize(static_cast<size_t>(octaves) * static_cast<size_t>(size));
    float frequency = 1.0f;
    float amplitude = 1.0f;
    for (int32_t k = 0; k < octaves; ++k) {
        mFrequency[k] = frequency;
        mAmplitude[k] = amplitude;
        mOffsetY[k] = pOffsetPairs[2 * k + 1];
        const float ox = pOffsetPairs[2 * k];
        for (int32_t j = 0; j < size; ++j) {
            const float sx = (static_cast<float>(j) - mHalf) / mScale;
            const float x = sx * frequency + ox;
            Column& c = mColumns[static_cast<size_t>(k) * size + j];
            if (!std::isfinite(x)) {
                c.Cell = -1;
                continue;
            }
            const float ax = std::fabs(x);
            const float fx = std::floor(ax);
            c.F = ax - fx;
            c.F1 = c.F - 1.0f;
            c.Cell = PerlinNoise::Cell(fx);
            c.P0 = PerlinNoise::p[c.Cell];
            c.P1 = PerlinNoise::p[c.Cell + 1];
            c.Fade = PerlinNoise::Fade(std::fmin(c.F, 1.0f));
        }
        amplitude *= mParams.Persistence;
        frequency *= mParams.Lacunarity;
    }
}

int64_t HightMapSampler::FillRows(float* pData, int32_t rowBegin, int32_t rowEnd) const {
    const int32_t size = mParams.Size;
    const int32_t octaves = mParams.Octaves;
    const auto& p = PerlinNoise::p;
    int64_t nonFinite = 0;
    std::vector<float> sum(static_cast<size_t>(size));
    for (int32_t i = rowBegin < 0 ? 0 : rowBegin; i < rowEnd && i < size; ++i) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const float sy = (static_cast<float>(i) - mHalf) / mScale;
        for (int32_t k = 0; k < octaves; ++k) {
            const float y = sy * mFrequency[k] + mOffsetY[k];
            const float amplitude = mAmplitude[k];
            const Column* cols = mColumns.data() + static_cast<size_t>(k) * size;
            if (!std::isfinite(y)) {
                nonFinite += size;
                const float zero = amplitude * PerlinNoise2D::Signed(0.0f);
                for (int32_t j = 0; j < size; ++j)
                    sum[j] += zero;
                continue;
            }
            const float ay = std::fabs(y);
            const float fy = std::floor(ay);
            const float yf = ay - fy;
            const float yf1 = yf - 1.0f;
            const int32_t yi = PerlinNoise::Cell(fy);
            const float v = PerlinNoise::Fade(std::fmin(yf, 1.0f));
            int32_t lastCell = -2;
            int32_t h00 = 0, h10 = 0, h01 = 0, h11 = 0;
            for (int32_t j = 0; j < size; ++j) {
                const Column& c = cols[j];
                float n = 0.0f;
                if (c.Cell < 0) {
                    ++nonFinite;
                } else {
                    if (c.Cell != lastCell) {
                        lastCell = c.Cell;
                        const int32_t a = c.P0 + yi;
                        const int32_t b = c.P1 + yi;
                        h00 = p[p[a]];
                        h10 = p[p[b]];
                        h01 = p[p[a + 1]];
                        h11 = p[p[b + 1]];
                    }
                    const float x1 =
                        PerlinNoise::Lerp(c.Fade, PerlinNoise::Grad(h00, c.F, yf, 0.0f),
                                          PerlinNoise::Grad(h10, c.F1, yf, 0.0f));
                    const float x2 =
                        PerlinNoise::Lerp(c.Fade, PerlinNoise::Grad(h01, c.F, yf1, 0.0f),
                                          PerlinNoise::Grad(h11, c.F1, yf1, 0.0f));
                    n = PerlinNoise::Lerp(v, x1, x2);
                }
                sum[j] += amplitude * PerlinNoise2D::Signed(n);
            }
        }
        float* row = pData + static_cast<size_t>(i) * size;
        for (int32_t j = 0; j < size; ++j)
            row[j] = mParams.HightOffset + sum[j] * mParams.HightScale;
    }
    return nonFinite;
}

float HightMapSampler::Sample(const Params& rParams, const float* pOffsetPairs, int32_t row,
                              int32_t column, bool& rNonFinite) {
    const float s = EffectiveScale(rParams.Scale);
    const float half = static_cast<float>(rParams.Size) * 0.5f;
    const float sx = (static_cast<float>(column) - half) / s;
    const float sy = (static_cast<float>(row) - half) / s;
    float frequency = 1.0f;
    float amplitude = 1.0f;
    float sum = 0.0f;
    for (int32_t k = 0; k < rParams.Octaves; ++k) {
        const float n =
            PerlinNoise2D::NoiseOrZero(sx * frequency + pOffsetPairs[2 * k],
                                       sy * frequency + pOffsetPairs[2 * k + 1], rNonFinite);
        sum += amplitude * PerlinNoise2D::Signed(n);
        amplitude *= rParams.Persistence;
        frequency *= rParams.Lacunarity;
    }
    return rParams.HightOffset + sum * rParams.HightScale;
}

}  // namespace Skerrow
