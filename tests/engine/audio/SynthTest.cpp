/*
 * Checks the generated sounds. One table lists the sounds with their allowed lengths and whether
 * the seed matters, and the parameterized tests run once per row for repeatability, level, seeding
 * and clean ends. The plain tests cover what spans sounds: a hash over all samples, the count kept
 * per thread, and the naming of clips. Generating is treated as a pure function of sound and seed,
 * whichever thread calls it.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace tw {
namespace {

struct SoundCase {
    SynthSound sound;
    float minSeconds;
    float maxSeconds;
    bool seeded;  // whether the seed changes the samples
};

// The row order feeds the hash in SamplesAreTheSameBitsEverywhere, so adding, removing or moving a
// row changes the expected value there.
const SoundCase kSounds[] = {
    {SynthSound::Click, 0.01f, 0.1f, true},     {SynthSound::Hit, 0.1f, 0.4f, true},
    {SynthSound::Splash, 0.4f, 1.2f, true},     {SynthSound::Pickup, 0.1f, 0.5f, false},
    {SynthSound::Craft, 0.2f, 0.8f, true},      {SynthSound::Eat, 0.2f, 0.8f, true},
    {SynthSound::LevelUp, 0.8f, 2.0f, false},   {SynthSound::HookThrow, 0.2f, 0.8f, true},
    {SynthSound::ErrorBuzz, 0.2f, 0.6f, false}, {SynthSound::Footstep, 0.05f, 0.3f, true},
    {SynthSound::SharkBite, 0.3f, 1.0f, true},  {SynthSound::AmbientPad, 4.0f, 16.0f, true},
};

class SynthSounds : public ::testing::TestWithParam<SoundCase> {};

// The sound's name becomes the end of the test's name, so names must be unique and made of
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(All, SynthSounds, ::testing::ValuesIn(kSounds),
                         [](const auto& info) { return Synth::Name(info.param.sound); });

TEST_P(SynthSounds, IsDeterministicAudibleAndInRange) {
    const SoundCase& c = GetParam();
    const std::vector<float> a = Synth::Generate(c.sound, 7);
    const std::vector<float> b = Synth::Generate(c.sound, 7);
    // The sizes must match before memcmp, which reads a.size() floats from both buffers. Comparing
    // bytes is stricter than comparing floats: it tells 0.0 from -0.0.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));

    const float seconds = static_cast<float>(a.size()) / Synth::kSampleRate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);

    double energy = 0;
    float peak = 0;
    for (float v : a) {
        // Stops at the first NaN or infinity, which would otherwise spoil the energy and slip past
        // std::max.
        ASSERT_TRUE(std::isfinite(v));
        energy += static_cast<double>(v) * v;
        peak = std::max(peak, std::fabs(v));
    }
    // The root mean square is the average level, so a single loud spike in a silent buffer does
    // not pass as audible.
    EXPECT_GT(std::sqrt(energy / a.size()), 0.02);
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
}

TEST_P(SynthSounds, SeedVariesTheNoiseOnly) {
    const SoundCase& c = GetParam();
    // Works both ways: seeded sounds must differ between seeds 1 and 2, and the others must come
    // out identical.
    EXPECT_EQ(c.seeded, Synth::Generate(c.sound, 1) != Synth::Generate(c.sound, 2));
}

TEST_P(SynthSounds, OneShotsStartAndEndSilentAndThePadLoopsWithoutASeam) {
    const SoundCase& c = GetParam();
    const std::vector<float> s = Synth::Generate(c.sound);
    ASSERT_GT(s.size(), 2u);
    EXPECT_EQ(c.sound == SynthSound::AmbientPad, Synth::Loops(c.sound));
    // One-shots begin and end at exactly zero, so they start and stop without a click. The looping
    // pad need not touch zero and is judged by its seam instead.
    if (!Synth::Loops(c.sound)) {
        EXPECT_EQ(0.0f, s.front());
        EXPECT_EQ(0.0f, s.back());
        return;
    }
    // The jump from the last sample back to the first is no larger than the steps inside.
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    }
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
}

TEST(SynthTest, SamplesAreTheSameBitsEverywhere) {
    // A fingerprint of every sound with two seeds; it changes only when a sound is redesigned.
    uint64_t hash = 1469598103934665603ull;
    for (const SoundCase& c : kSounds) {
        for (uint32_t seed : {1u, 99u}) {
            for (float v : Synth::Generate(c.sound, seed)) {
                uint32_t bits;
                std::memcpy(&bits, &v, sizeof bits);
                // Each sample's 32 bits are mixed in by xor and then a multiply that wraps at 64
                // bits. Order therefore counts as well as values: sounds, then seeds, then
                // samples.
                hash = (hash ^ bits) * 1099511628211ull;
            }
        }
    }
    EXPECT_EQ(840579629391378718ull, hash);
}

TEST(SynthTest, EachThreadCountsTheSoundsItMade) {
    // Earlier tests on this thread may have made sounds, so the count is compared with this
    // starting value. A new thread starts from zero.
    const int64_t here = Synth::GeneratedOnThisThread();
    // Minus one is no possible count, so the check below cannot pass unless the thread wrote its
    // own.
    int64_t there = -1;
    std::vector<float> made;
    std::thread other([&] {
        made = Synth::Generate(SynthSound::Click, 5);
        there = Synth::GeneratedOnThisThread();
    });
    // Both results are written by the other thread and may be read only after the join.
    other.join();
    EXPECT_EQ(1, there);
    EXPECT_EQ(here, Synth::GeneratedOnThisThread());
    // Made off the main thread, the same bits.
    EXPECT_EQ(Synth::Generate(SynthSound::Click, 5), made);
    EXPECT_EQ(here + 1, Synth::GeneratedOnThisThread());
}

TEST(SynthTest, MakeClipNamesTheSoundAndKeepsTheRate) {
    auto clip = Synth::MakeClip(SynthSound::Splash);
    EXPECT_EQ("Synth/Splash", clip->GetName());
    EXPECT_EQ(Synth::kSampleRate, clip->GetFrequency());
    EXPECT_EQ(AudioClip::SampleFormat::Float32, clip->GetFormat());
    EXPECT_EQ(Synth::Generate(SynthSound::Splash), clip->FloatSamples());
    // A given seed is added to the name after '#', and the default one leaves the name bare, so
    // variants of a sound have different names.
    EXPECT_EQ("Synth/Footstep#3", Synth::MakeClip(SynthSound::Footstep, 3)->GetName());
    EXPECT_EQ("Synth/Footstep#3", Synth::ClipName(SynthSound::Footstep, 3));
    EXPECT_EQ("Synth/Footstep", Synth::ClipName(SynthSound::Footstep));
}

}  // namespace
}  // namespace tw
