/*
 * Checks the CPU and the kernel height map generators against the plain per-sample formula and
 * against each other. Octave offsets are drawn from a seeded ERandom and passed with a setting to
 * DoGenerator; the grids are then compared as bit patterns, so neither the number of workers nor
 * the path taken may change a result. Reset has to come before DoGenerator, as it sets the size
 * and zeroes the grid. Further tests cover refused input, which logs an error and leaves the map
 * as it was, and the texture, which is uploaded again after new data.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/JobSystem.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "framework/core/ERandom.h"
#include "game/islandgen/CPUHightMapGenerator.h"
#include "game/islandgen/GPUHightMapGenerator.h"
#include "game/islandgen/HightMapComputeShader.h"
#include "game/islandgen/HightMapSampler.h"

namespace Skerrow {
namespace {

HightMapSetting MakeSetting(float scale, int octaves, float persistence, float lacunarity,
                            float offset, float hightScale) {
    HightMapSetting s;
    s.Scale = scale;
    s.Octaves = octaves;
    s.Persistence = persistence;
    s.Lacunarity = lacunarity;
    s.HightOffset = offset;
    s.HightScale = hightScale;
    return s;
}

// Comparing bit patterns is stricter than comparing floats: 0 and -0 count as different, and a NaN
// equals another with the same bits, while as floats it would not even equal itself.
std::vector<uint32_t> Bits(const std::vector<float>& values) {
    std::vector<uint32_t> bits;
    bits.reserve(values.size());
    for (float v : values)
        bits.push_back(std::bit_cast<uint32_t>(v));
    return bits;
}

// The plain per-sample loop, as written, for comparison with the generators.
std::vector<float> Reference(const HightMapSetting& s, int size,
                             const std::vector<tw::Vector2>& offsets) {
    // Sample reads the offsets as a flat x, y, x, y array, so two octaves take four floats.
    std::vector<float> pairs;
    for (const auto& o : offsets) {
        pairs.push_back(o.x);
        pairs.push_back(o.y);
    }
    HightMapSampler::Params p{size,         s.Octaves,     s.Scale,     s.Persistence,
                              s.Lacunarity, s.HightOffset, s.HightScale};
    // The cast widens size before the multiplication, so the product is formed in size_t and not
    // in int. Sample (i, j) lies at i x size + j, the layout the generators are compared with.
    std::vector<float> out(static_cast<size_t>(size) * size);
    // Sample needs a flag to report non-finite points in; the reference takes just the heights and
    // does not look at it.
    bool nonFinite = false;
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j)
            out[static_cast<size_t>(i) * size + j] =
                HightMapSampler::Sample(p, pairs.data(), i, j, nonFinite);
    return out;
}

class HightMapGeneratorTest : public ::testing::Test {
  protected:
    // Clears the textures and compute shaders a test has created, so they do not pile up from one
    // test to the next.
    void TearDown() override { tw::RenderAssets::Clear(); }
    tw::LogCapture log;
};

struct CentreCase {
    const char* name;
    uint32_t seed;
    int size;
    float scale;
};

class HightMapCentreTest : public HightMapGeneratorTest,
                           public ::testing::WithParamInterface<CentreCase> {};

// An even size puts the centre sample on the octave offsets, which are integers: the noise
// there is 0 and the height follows from the constants alone.
TEST_P(HightMapCentreTest, TheCentreSampleLiesOnTheOctaveOffsets) {
    const CentreCase& c = GetParam();
    const HightMapSetting s = MakeSetting(c.scale, 2, 0.5f, 2.0f, 2.0f, 10.0f);
    ERandom random(c.seed);
    CPUHightMapGenerator gen;
    gen.Reset(c.size);
    // Drawing around (0, 0) keeps the offsets whole. A fractional shift would move the centre
    // sample off the points where the noise is 0.
    gen.DoGenerator(s, s.GetRandomOctaveOffset({0.0f, 0.0f}, random));
    // For size 64 this is 32 x 64 + 32 = 2080; for size 2 it is 1 x 2 + 1 = 3, the last sample.
    const float centre = gen.Data()[static_cast<size_t>(c.size / 2) * c.size + c.size / 2];
    // Seed, size and scale do not enter, so one constant serves the whole suite. It differs from
    // the HightOffset of 2, which shows that a noise of 0 still contributes to the height.
    EXPECT_EQ(0x3F754C1Au, std::bit_cast<uint32_t>(centre));
    EXPECT_EQ(0.958192468f, centre);
}

// Sizes added here must be even, or no sample falls on the centre.
INSTANTIATE_TEST_SUITE_P(Cases, HightMapCentreTest,
                         ::testing::Values(CentreCase{"Seed1Size64", 1, 64, 30.0f},
                                           CentreCase{"Seed7Size2", 7, 2, 1.0f},
                                           CentreCase{"Seed99Size256", 99, 256, 57.5f},
                                           CentreCase{"ScaleZero", 123456, 10, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MapCase {
    const char* name;
    HightMapSetting setting;
    int size;
    uint32_t seed;
    tw::Vector2 around;
};

// Sizes 13, 20 and 9 are not multiples of 8, while 64 and 16 are. The fractional shift of OddSize
// takes its offsets off the whole numbers.
const MapCase kMapCases[] = {
    {"Island", MakeSetting(40.0f, 4, 0.5f, 2.0f, -3.0f, 12.0f), 64, 1, {0.0f, 0.0f}},
    {"OddSize", MakeSetting(7.5f, 3, 0.45f, 2.2f, 1.0f, 5.0f), 13, 2, {0.25f, -3.5f}},
    {"FineScale", MakeSetting(0.3f, 2, 0.7f, 1.5f, 0.0f, 1.0f), 20, 3, {-1000.0f, 2.0f}},
    {"ScaleZero", MakeSetting(0.0f, 2, 0.5f, 2.0f, 0.0f, 1.0f), 16, 4, {0.0f, 0.0f}},
    // Frequencies past 2^32 noise units: cells are taken through 64 bits.
    {"ManyOctavesAtScaleZero", MakeSetting(-1.0f, 24, 0.9f, 2.0f, 0.0f, 1.0f), 9, 5, {0.0f, 0.0f}},
};

class HightMapCaseTest : public HightMapGeneratorTest,
                         public ::testing::WithParamInterface<MapCase> {};

TEST_P(HightMapCaseTest, EqualsThePlainSampleLoopBitForBit) {
    const MapCase& c = GetParam();
    ERandom random(c.seed);
    // Drawn once and passed to both sides, because a second draw from the same random would give
    // other offsets.
    const auto offsets = c.setting.GetRandomOctaveOffset(c.around, random);
    CPUHightMapGenerator gen;
    gen.Reset(c.size);
    gen.DoGenerator(c.setting, offsets);
    EXPECT_EQ(Bits(Reference(c.setting, c.size, offsets)), Bits(gen.Data()));
    EXPECT_EQ(0, log.Count(tw::LogLevel::Error));
}

TEST_P(HightMapCaseTest, OneAndEightWorkersAndTheKernelGiveTheSameBits) {
    const MapCase& c = GetParam();
    ERandom random(c.seed);
    const auto offsets = c.setting.GetRandomOctaveOffset(c.around, random);
    CPUHightMapGenerator single;
    single.Reset(c.size);
    single.DoGenerator(c.setting, offsets);

    // Declared before the generator that keeps a pointer to it, so it is destroyed after it.
    tw::JobSystem jobs(8);
    CPUHightMapGenerator pooled;
    pooled.SetJobSystem(&jobs);
    pooled.Reset(c.size);
    pooled.DoGenerator(c.setting, offsets);
    EXPECT_EQ(Bits(single.Data()), Bits(pooled.Data()));

    // The kernel is run with one worker and with eight, and both runs are held against the
    // single-threaded CPU map.
    for (int workers : {1, 8}) {
        tw::JobSystem kernelJobs(workers);
        GPUHightMapGenerator gpu;
        gpu.CSHightMap = HightMapComputeShader::Create();
        gpu.CSHightMap->SetJobSystem(&kernelJobs);
        gpu.Reset(c.size);
        gpu.DoGenerator(c.setting, offsets);
        // Sizes that are not a multiple of 8 are written to the last row and column too.
        EXPECT_EQ(Bits(single.Data()), Bits(gpu.Data())) << workers << " workers";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HightMapCaseTest, ::testing::ValuesIn(kMapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HightMapGeneratorTest, NoOctavesGiveAFlatMapAndDrawNothing) {
    const HightMapSetting s = MakeSetting(30.0f, 0, 0.5f, 2.0f, 4.25f, 10.0f);
    ERandom random(9);
    const auto offsets = s.GetRandomOctaveOffset({3.0f, 4.0f}, random);
    EXPECT_TRUE(offsets.empty());
    // A fresh ERandom with the same seed repeats the first number, so equality means that random
    // had not been advanced.
    EXPECT_EQ(ERandom(9).Next(), random.Next());  // nothing drawn before
    CPUHightMapGenerator gen;
    gen.Reset(5);
    // With no octave to add up, the height is the HightOffset of 4.25 everywhere, and the
    // HightScale of 10 has nothing to act on.
    gen.DoGenerator(s, offsets);
    for (float h : gen.Data())
        ASSERT_EQ(4.25f, h);
}

TEST_F(HightMapGeneratorTest, OctaveOffsetsAreTwoRangeDrawsPerOctaveAroundTheOffset) {
    // Seed 1 after the island's size draw: the island context's first two octave offsets.
    ERandom random(1);
    // This draw moves the sequence on by one number, so the offsets below start at the second.
    EXPECT_EQ(204, random.Range(190, 210));
    const HightMapSetting s = MakeSetting(30.0f, 2, 0.5f, 2.0f, 0.0f, 1.0f);
    const auto offsets = s.GetRandomOctaveOffset({0.0f, 0.0f}, random);
    ASSERT_EQ(2u, offsets.size());
    EXPECT_EQ(tw::Vector2(16618.0f, 82266.0f), offsets[0]);
    EXPECT_EQ(tw::Vector2(63962.0f, -32430.0f), offsets[1]);

    ERandom again(1);
    // One plain Next takes the place of the size draw above, so the same octave offsets follow.
    again.Next();
    const auto shifted = s.GetRandomOctaveOffset({0.5f, -2.0f}, again);
    // The given offset is added to the drawn pair: 16618 + 0.5 = 16618.5 and 82266 - 2 = 82264.
    EXPECT_EQ(tw::Vector2(16618.5f, 82264.0f), shifted[0]);
}

TEST_F(HightMapGeneratorTest, TooManyOctavesDrawNothing) {
    // One octave over the limit is refused as a whole: the list comes back empty instead of being
    // cut to MaxOctaves.
    const HightMapSetting s = MakeSetting(30.0f, HightMapSetting::MaxOctaves + 1, 0.5f, 2.0f, 0, 1);
    ERandom random(1);
    EXPECT_TRUE(s.GetRandomOctaveOffset({0.0f, 0.0f}, random).empty());
    EXPECT_EQ(1, log.Count(tw::LogLevel::Error));
}

TEST_F(HightMapGeneratorTest, AScaleOfZeroOrLessSamplesTenThousandUnitsApart) {
    const std::vector<tw::Vector2> offsets = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    std::vector<std::vector<uint32_t>> maps;
    // 1 / 0.0001 = 10000, the distance between neighbouring samples in the first octave. The maps
    // for 0 and -2 must match the one for 0.0001 bit for bit, so such scales act as 0.0001 and
    // there is no division by zero.
    for (float scale : {0.0001f, 0.0f, -2.0f}) {
        CPUHightMapGenerator gen;
        gen.Reset(12);
        gen.DoGenerator(MakeSetting(scale, 2, 0.5f, 2.0f, 0.0f, 1.0f), offsets);
        maps.push_back(Bits(gen.Data()));
    }
    EXPECT_EQ(maps[0], maps[1]);
    EXPECT_EQ(maps[0], maps[2]);
}

TEST_F(HightMapGeneratorTest, NonFiniteNoisePointsCountAsZeroWithOneErrorLine) {
    // A NaN scale makes every point NaN: each sample is the flat value of zero noise.
    const HightMapSetting s =
        MakeSetting(std::numeric_limits<float>::quiet_NaN(), 2, 0.5f, 2.0f, 2.0f, 10.0f);
    // Octaves, persistence, lacunarity, offset and height scale are those of the centre test, so
    // the same constant is expected, here in all 36 samples.
    const std::vector<tw::Vector2> offsets = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    CPUHightMapGenerator cpu;
    cpu.Reset(6);
    cpu.DoGenerator(s, offsets);
    for (float h : cpu.Data())
        ASSERT_EQ(0x3F754C1Au, std::bit_cast<uint32_t>(h));
    // The error is logged once per generation and not once per sample: 36 bad samples give one
    // line, and the kernel run below adds the second.
    EXPECT_EQ(1, log.Count(tw::LogLevel::Error));

    GPUHightMapGenerator gpu;
    gpu.CSHightMap = HightMapComputeShader::Create();
    gpu.Reset(6);
    gpu.DoGenerator(s, offsets);
    EXPECT_EQ(Bits(cpu.Data()), Bits(gpu.Data()));
    EXPECT_EQ(2, log.Count(tw::LogLevel::Error));
}

TEST_F(HightMapGeneratorTest, TooFewOffsetsLeaveTheMapUnchanged) {
    CPUHightMapGenerator gen;
    gen.Reset(4);
    // Three octaves need three offsets. The zeros checked next are those left by Reset; a
    // generated map would lie around the HightOffset of 5.
    gen.DoGenerator(MakeSetting(30.0f, 3, 0.5f, 2.0f, 5.0f, 1.0f), {{0.0f, 0.0f}});
    for (float h : gen.Data())
        ASSERT_EQ(0.0f, h);
    EXPECT_TRUE(log.Contains(tw::LogLevel::Error,
                             "CPUHightMapGenerator: 3 octaves but 1 offsets; the height map is "
                             "unchanged"));
}

TEST_F(HightMapGeneratorTest, TheKernelGeneratorNeedsItsShader) {
    GPUHightMapGenerator gpu;
    gpu.Reset(4);
    // No octaves with no offsets is valid input, so the missing shader is the sole reason to stop.
    // Had it run, the flat map would hold 5 and not 0.
    gpu.DoGenerator(MakeSetting(30.0f, 0, 0.5f, 2.0f, 5.0f, 1.0f), {});
    EXPECT_EQ(0.0f, gpu.Data()[0]);
    EXPECT_TRUE(log.Contains(tw::LogLevel::Error,
                             "GPUHightMapGenerator: no compute shader with the kernel CSHightMap"));
}

TEST_F(HightMapGeneratorTest, ResetMakesAZeroedGridAndRefusesBadSizes) {
    CPUHightMapGenerator gen;
    EXPECT_EQ(0, gen.Size());
    EXPECT_TRUE(gen.Data().empty());
    gen.Reset(3);
    EXPECT_EQ(3, gen.Size());
    EXPECT_EQ(std::vector<float>(9, 0.0f), gen.Data());
    // A refused size keeps the previous grid, so the size is still 3 after the error.
    gen.Reset(-1);
    EXPECT_EQ(3, gen.Size());
    EXPECT_EQ(1, log.Count(tw::LogLevel::Error));
}

TEST_F(HightMapGeneratorTest, TheTextureIsUploadedOncePerGeneration) {
    const HightMapSetting s = MakeSetting(10.0f, 2, 0.5f, 2.0f, 1.0f, 3.0f);
    ERandom random(4);
    const auto offsets = s.GetRandomOctaveOffset({0.0f, 0.0f}, random);
    CPUHightMapGenerator gen;
    gen.Reset(16);
    gen.DoGenerator(s, offsets);

    // The first request creates the texture. It has a mip chain and Bilinear filtering, and its
    // pixels are the height values themselves, one float each.
    tw::Texture2D* t = gen.HightMapTexture();
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(16, t->Width());
    EXPECT_EQ(16, t->Height());
    EXPECT_EQ(tw::TextureFormat::RFloat, t->GetFormat());
    EXPECT_TRUE(t->HasMipChain());
    EXPECT_TRUE(t->MipsRequested());
    EXPECT_EQ(tw::FilterMode::Bilinear, t->GetFilterMode());
    EXPECT_EQ(0.0f, t->GetMipMapBias());
    EXPECT_EQ(gen.Data(), t->FloatData());
    const uint64_t applied = t->AppliedVersion();

    EXPECT_EQ(t, gen.HightMapTexture());
    EXPECT_EQ(applied, t->AppliedVersion());  // no new data, no upload

    // The new HightOffset of 7 changes the data but not the size, so the texture object is kept
    // and its version rises by exactly one, however often it is asked for afterwards.
    gen.DoGenerator(MakeSetting(10.0f, 2, 0.5f, 2.0f, 7.0f, 3.0f), offsets);
    EXPECT_EQ(t, gen.HightMapTexture());
    EXPECT_EQ(applied + 1, t->AppliedVersion());
    EXPECT_EQ(gen.Data(), t->FloatData());
    gen.HightMapTexture();
    EXPECT_EQ(applied + 1, t->AppliedVersion());

    // A new size re-initialises the same texture.
    gen.Reset(8);
    // Holders of the pointer can keep it over a resize. Reset alone counts as new data: the
    // texture now shows the 8 x 8 zeros.
    EXPECT_EQ(t, gen.HightMapTexture());
    EXPECT_EQ(8, t->Width());
    EXPECT_EQ(gen.Data(), t->FloatData());
}

TEST_F(HightMapGeneratorTest, NoTextureForAnEmptyMap) {
    CPUHightMapGenerator gen;
    // Before the first Reset the size is 0, so there is nothing to make a texture from; the caller
    // gets null and one error is logged.
    EXPECT_EQ(nullptr, gen.HightMapTexture());
    EXPECT_EQ(1, log.Count(tw::LogLevel::Error));
}

}  // namespace
}  // namespace Skerrow
