/*
 * Sums several octaves of Perlin noise into a square height map, splitting the work by how often
 * it changes. Construction runs Prepare, which tabulates the per-octave factors and whatever
 * depends on the column alone. FillRows then works through one row at a time, octave by octave: it
 * derives the row's values, looks up the corner gradients, and adds the terms in groups of four
 * with a scalar loop for the remainder. Sample computes the same sum for a single point without
 * tables, so a change to the arithmetic in one path has to be made in the other.
 */
#include "game/islandgen/HightMapSampler.h"

#include <array>
#include <cmath>
#include <cstring>

#include "game/islandgen/PerlinNoise2D.h"

namespace Skerrow {

namespace {
// Keeps the divisor of the coordinates above zero. A NaN scale fails the comparison and passes
// through; the coordinates then become non-finite and are counted as such.
float EffectiveScale(float scale) {
    return scale <= 0.0f ? 0.0001f : scale;
}
}  // namespace

HightMapSampler::HightMapSampler(const Params& rParams, const std::vector<tw::Vector2>& rOffsets)
    : mParams(rParams) {
    // Octaves without an offset are left out rather than read past the list.
    if (mParams.Octaves > static_cast<int32_t>(rOffsets.size()))
        mParams.Octaves = static_cast<int32_t>(rOffsets.size());
    // Flattened into x, y pairs so both constructors can use Prepare. Prepare takes its values out
    // at once, so the list may end with the constructor.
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
    // The clamped counts are written back because FillRows reads them from mParams; a negative
    // size or octave count then simply gives empty loops.
    mParams.Size = size;
    mParams.Octaves = octaves;
    mScale = EffectiveScale(mParams.Scale);
    // Puts the noise origin at the middle of the map: with size 4, columns 0 to 3 lie at -2, -1, 0
    // and 1 before scaling.
    mHalf = static_cast<float>(size) * 0.5f;
    mOffsetY.resize(static_cast<size_t>(octaves));
    mFrequency.resize(static_cast<size_t>(octaves));
    mAmplitude.resize(static_cast<size_t>(octaves));
    const size_t cells = static_cast<size_t>(octaves) * static_cast<size_t>(size);
    // The preset -1 stays in place for columns whose coordinate is not finite, and FillRows
    // recognises them by it.
    mCell.assign(cells, -1);
    mP0.assign(cells, 0);
    mP1.assign(cells, 0);
    mF.assign(cells, 0.0f);
    mF1.assign(cells, 0.0f);
    mFade.assign(cells, 0.0f);
    float frequency = 1.0f;
    float amplitude = 1.0f;
    for (int32_t k = 0; k < octaves; ++k) {
        // Stored before the factors are advanced, so octave 0 has 1 and 1. Persistence 0.5 and
        // Lacunarity 2 give amplitudes 1, 0.5, 0.25 and frequencies 1, 2, 4.
        mFrequency[k] = frequency;
        mAmplitude[k] = amplitude;
        mOffsetY[k] = pOffsetPairs[2 * k + 1];
        const float ox = pOffsetPairs[2 * k];
        for (int32_t j = 0; j < size; ++j) {
            // Same operations in the same order as in Sample; regrouping them could change the
            // rounding and so the bits of the map.
            const float sx = (static_cast<float>(j) - mHalf) / mScale;
            const float x = sx * frequency + ox;
            const size_t c = static_cast<size_t>(k) * size + j;
            // A column that is not finite keeps fraction and fade 0 and gets zero gradients.
            if (!std::isfinite(x))
                continue;
            // The noise is mirrored about 0: -2.25 and 2.25 both give floor 2 and fraction 0.25.
            const float ax = std::fabs(x);
            const float fx = std::floor(ax);
            mF[c] = ax - fx;
            mF1[c] = mF[c] - 1.0f;
            mCell[c] = PerlinNoise::Cell(fx);
            // First stage of the lattice hash, for the left and right edge of the cell. FillRows
            // adds the row's cell and finishes it.
            mP0[c] = PerlinNoise::p[mCell[c]];
            mP1[c] = PerlinNoise::p[mCell[c] + 1];
            mFade[c] = PerlinNoise::Fade(std::fmin(mF[c], 1.0f));
        }
        amplitude *= mParams.Persistence;
        frequency *= mParams.Lacunarity;
    }
}

namespace {
// Four lanes of the same single-precision operations (no fused multiply-add: the build
// forbids contraction), so lanes and the scalar tail give equal bits.
typedef float V4 __attribute__((vector_size(16)));

V4 Load(const float* p) {
    V4 v;
    // Copied bytewise because the addresses are float-aligned only, while a direct V4 access would
    // assume 16-byte alignment.
    std::memcpy(&v, p, sizeof v);
    return v;
}
void Store(float* p, V4 v) {
    std::memcpy(p, &v, sizeof v);
}

// Grad(h, x, y, 0) = cx x + cy y with cx = Grad(h, 1, 0, 0), cy = Grad(h, 0, 1, 0): each
// coefficient is 0 or 1 in size, so a product is exact and only a zero result can differ,
// in its sign, which the sum n + 0.69 then loses.
struct Coefficients {
    std::array<float, 16> X;
    std::array<float, 16> Y;
};
const Coefficients& GradCoefficients() {
    // A local static is initialised once even when several threads enter together, which matters
    // because FillRows may run on several at a time.
    static const Coefficients c = [] {
        Coefficients r{};
        // Sixteen entries are enough because FillRows masks the hash with 15.
        for (int32_t h = 0; h < 16; ++h) {
            r.X[h] = PerlinNoise::Grad(h, 1.0f, 0.0f, 0.0f);
            r.Y[h] = PerlinNoise::Grad(h, 0.0f, 1.0f, 0.0f);
        }
        return r;
    }();
    return c;
}

// One octave's term of the height sum for lanes or a single sample.
template <class T>
T Term(T f, T f1, T u, T yf, T yf1, T v, T amplitude, const T* c) {
    // One dot product per cell corner, of its gradient with the offset from that corner; f1 and
    // yf1 are the offsets from the far edges, one less than f and yf.
    const T g00 = c[0] * f + c[1] * yf;
    const T g10 = c[2] * f1 + c[3] * yf;
    const T g01 = c[4] * f + c[5] * yf1;
    const T g11 = c[6] * f1 + c[7] * yf1;
    const T x1 = g00 + u * (g10 - g00);
    const T x2 = g01 + u * (g11 - g01);
    const T n = x1 + v * (x2 - x1);
    // Maps -0.69 to -1 and 0.793 to 1 before weighting. Zero noise therefore does not add zero: it
    // gives about -0.07 times the amplitude.
    return amplitude * (((n + 0.69f) / 1.483f) * 2.0f - 1.0f);
}
}  // namespace

// pData is the start of the whole map, not of the first requested row, so threads filling
// different ranges pass the same pointer. The scratch vectors are local to the call and the member
// tables are only read.
int64_t HightMapSampler::FillRows(float* pData, int32_t rowBegin, int32_t rowEnd) const {
    const int32_t size = mParams.Size;
    const int32_t octaves = mParams.Octaves;
    const auto& p = PerlinNoise::p;
    const Coefficients& grad = GradCoefficients();
    int64_t nonFinite = 0;
    std::vector<float> sum(static_cast<size_t>(size));
    // Eight gradient coefficients per column: (x, y) of the corners 00, 10, 01, 11.
    std::array<std::vector<float>, 8> coef;
    for (auto& c : coef)
        c.resize(static_cast<size_t>(size));
    // Rows outside the map are dropped at both ends of the range rather than written.
    for (int32_t i = rowBegin < 0 ? 0 : rowBegin; i < rowEnd && i < size; ++i) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const float sy = (static_cast<float>(i) - mHalf) / mScale;
        for (int32_t k = 0; k < octaves; ++k) {
            const float y = sy * mFrequency[k] + mOffsetY[k];
            const size_t base = static_cast<size_t>(k) * size;
            const int32_t* cell = mCell.data() + base;
            float yf = 0.0f;
            float yf1 = 0.0f;
            float v = 0.0f;
            // Counts each column of the row once and bypasses the column test below, so a sample
            // with both coordinates non-finite is not counted twice.
            if (!std::isfinite(y)) {
                // Zero noise in the whole row: zero gradients everywhere.
                nonFinite += size;
                for (auto& c : coef)
                    std::fill(c.begin(), c.end(), 0.0f);
            } else {
                const float ay = std::fabs(y);
                const float fy = std::floor(ay);
                yf = ay - fy;
                yf1 = yf - 1.0f;
                v = PerlinNoise::Fade(std::fmin(yf, 1.0f));
                const int32_t yi = PerlinNoise::Cell(fy);
                // Neither a cell nor the -1 mark, so the first column does its own lookup.
                int32_t lastCell = -2;
                float c0 = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0, c6 = 0, c7 = 0;
                for (int32_t j = 0; j < size; ++j) {
                    // Neighbouring columns often share a cell, and the corner gradients depend on
                    // the cell alone. At a scale of 50 and frequency 1, a cell spans about 50
                    // columns, which then need one lookup between them.
                    if (cell[j] != lastCell) {
                        lastCell = cell[j];
                        if (lastCell < 0) {
                            c0 = c1 = c2 = c3 = c4 = c5 = c6 = c7 = 0.0f;
                        } else {
                            // a belongs to the left edge of the cell and b to the right; adding 1
                            // to either moves to the next row of the lattice.
                            const int32_t a = mP0[base + j] + yi;
                            const int32_t b = mP1[base + j] + yi;
                            const int32_t h00 = p[p[a]] & 15;
                            const int32_t h10 = p[p[b]] & 15;
                            const int32_t h01 = p[p[a + 1]] & 15;
                            const int32_t h11 = p[p[b + 1]] & 15;
                            c0 = grad.X[h00];
                            c1 = grad.Y[h00];
                            c2 = grad.X[h10];
                            c3 = grad.Y[h10];
                            c4 = grad.X[h01];
                            c5 = grad.Y[h01];
                            c6 = grad.X[h11];
                            c7 = grad.Y[h11];
                        }
                    }
                    // Outside the cell-change branch on purpose: a run of non-finite columns
                    // shares the mark -1, yet each of them has to be counted.
                    if (lastCell < 0)
                        ++nonFinite;
                    coef[0][j] = c0;
                    coef[1][j] = c1;
                    coef[2][j] = c2;
                    coef[3][j] = c3;
                    coef[4][j] = c4;
                    coef[5][j] = c5;
                    coef[6][j] = c6;
                    coef[7][j] = c7;
                }
            }
            const float* f = mF.data() + base;
            const float* f1 = mF1.data() + base;
            const float* u = mFade.data() + base;
            const float amplitude = mAmplitude[k];
            int32_t j = 0;
            // Adding a scalar to a zero vector spreads it over the four lanes; these values are
            // the same for the whole row.
            const V4 vyf = V4{} + yf;
            const V4 vyf1 = V4{} + yf1;
            const V4 vv = V4{} + v;
            const V4 vamp = V4{} + amplitude;
            // With size 10 the vector loop takes columns 0 to 7 and leaves 8 and 9 to the scalar
            // loop, which continues from the same j.
            for (; j + 4 <= size; j += 4) {
                const V4 c[8] = {Load(&coef[0][j]), Load(&coef[1][j]), Load(&coef[2][j]),
                                 Load(&coef[3][j]), Load(&coef[4][j]), Load(&coef[5][j]),
                                 Load(&coef[6][j]), Load(&coef[7][j])};
                Store(&sum[j], Load(&sum[j]) + Term(Load(f + j), Load(f1 + j), Load(u + j), vyf,
                                                    vyf1, vv, vamp, c));
            }
            for (; j < size; ++j) {
                const float c[8] = {coef[0][j], coef[1][j], coef[2][j], coef[3][j],
                                    coef[4][j], coef[5][j], coef[6][j], coef[7][j]};
                sum[j] += Term(f[j], f1[j], u[j], yf, yf1, v, amplitude, c);
            }
        }
        // Height scale and offset are applied once, after the last octave, as Sample does.
        float* row = pData + static_cast<size_t>(i) * size;
        for (int32_t j = 0; j < size; ++j)
            row[j] = mParams.HightOffset + sum[j] * mParams.HightScale;
    }
    return nonFinite;
}

// Takes the parameters unprepared, so pOffsetPairs must hold two floats for each of
// rParams.Octaves. rNonFinite is handed on to the noise call of each octave.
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
