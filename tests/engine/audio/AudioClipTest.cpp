/*
 * Checks AudioClip as a holder of mono samples in 16-bit or float form: its length, its conversion
 * to 16-bit, and its answer to bad input. Clips are made either from samples at hand or from a
 * future that another thread may fill later. Both ways treat a bad rate alike: the clip is still
 * created, but empty, and an error is logged. A pending clip can be queried at any time; it reads
 * as empty until its samples are there.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <future>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"

namespace tw {
namespace {

TEST(AudioClipTest, DescribesItsSamples) {
    auto pcm = AudioClip::FromPcm16("step", std::vector<int16_t>(22050, 100), 44100);
    EXPECT_EQ("step", pcm->GetName());
    EXPECT_EQ(AudioClip::SampleFormat::Pcm16, pcm->GetFormat());
    EXPECT_EQ(1, pcm->GetChannels());
    EXPECT_EQ(44100, pcm->GetFrequency());
    EXPECT_EQ(22050, pcm->GetSampleCount());
    // 22050 samples at 44100 per second last 0.5 s; below, 48000 at 16000 last 3 s.
    EXPECT_FLOAT_EQ(0.5f, pcm->GetLength());

    auto flt = AudioClip::FromFloat("pad", std::vector<float>(48000, 0.1f), 16000);
    EXPECT_EQ(AudioClip::SampleFormat::Float32, flt->GetFormat());
    EXPECT_DOUBLE_EQ(3.0, flt->GetLengthExact());
}

TEST(AudioClipTest, FloatSamplesConvertClippedAndNonNumbersSilent) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 2.0f, -3.0f, 0.5f, nan, inf};
    auto clip = AudioClip::FromFloat("c", samples, 8000);
    // Full scale is 32767 on both sides, so -1 gives -32767 and not -32768. 0.5 * 32767 = 16383.5
    // rounds to 16384, and 2 and -3 are clipped to full scale first. Infinity counts as a
    // non-number and gives 0 instead of a clipped peak.
    const std::vector<int16_t> expected = {0, 32767, -32767, 32767, -32767, 16384, 0, 0};
    EXPECT_EQ(expected, clip->ToPcm16());
    // Converted without a clip, as other threads do: the same.
    EXPECT_EQ(expected, AudioClip::ToPcm16(samples));
}

TEST(AudioClipTest, AnInvalidRateGivesAnEmptyClipAndAnError) {
    for (int rate : {0, -44100}) {
        SCOPED_TRACE(rate);
        LogCapture log;
        auto clip = AudioClip::FromFloat("bad", {0.1f, 0.2f}, rate);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip 'bad': invalid sample rate " +
                                                      std::to_string(rate) +
                                                      "; the clip is empty"));
        EXPECT_EQ(0, clip->GetSampleCount());
        EXPECT_EQ(0.0f, clip->GetLength());
        // The bad rate is not kept: the frequency stays positive, so code that divides by it still
        // works.
        EXPECT_GT(clip->GetFrequency(), 0);
    }
}

TEST(AudioClipTest, APendingClipReadsEmptyUntilItsSamplesArrive) {
    std::promise<std::vector<int16_t>> samples;
    auto clip = AudioClip::FromPendingPcm16("later", samples.get_future(), 8000);
    EXPECT_EQ("later", clip->GetName());
    EXPECT_EQ(AudioClip::SampleFormat::Pcm16, clip->GetFormat());
    EXPECT_FALSE(clip->IsReady());
    EXPECT_EQ(0, clip->GetSampleCount());
    EXPECT_EQ(0.0, clip->GetLengthExact());
    EXPECT_TRUE(clip->ToPcm16().empty());

    samples.set_value({16384, -16384, 8192, 0});
    EXPECT_TRUE(clip->IsReady());
    EXPECT_EQ(4, clip->GetSampleCount());
    // 4 samples / 8000 per second = 0.0005 s.
    EXPECT_DOUBLE_EQ(0.0005, clip->GetLengthExact());
    EXPECT_EQ((std::vector<int16_t>{16384, -16384, 8192, 0}), clip->Pcm16Samples());
    EXPECT_EQ(clip->Pcm16Samples(), clip->ToPcm16());
}

TEST(AudioClipTest, APendingClipWhoseSamplesFailOrComeAtABadRateIsEmpty) {
    struct Case {
        const char* name;
        int rate;
        bool fails;
        const char* error;  // null: none
    };
    const Case cases[] = {
        {"fails", 8000, true,
         "AudioClip 'fails': its samples could not be made (no memory); the clip is empty"},
        {"bad rate", 0, false, "AudioClip 'bad rate': invalid sample rate 0; the clip is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        std::promise<std::vector<int16_t>> samples;
        auto clip = AudioClip::FromPendingPcm16(c.name, samples.get_future(), c.rate);
        if (c.fails) {
            samples.set_exception(std::make_exception_ptr(std::runtime_error("no memory")));
        } else {
            samples.set_value({100, 200});
        }
        // A failure also ends the wait; otherwise a source playing this clip would wait forever.
        EXPECT_TRUE(clip->IsReady());
        EXPECT_EQ(0, clip->GetSampleCount());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        // The clip has been queried twice by now, yet the error is logged once.
        EXPECT_EQ(1, log.Count(LogLevel::Error));
    }
    // A future that will never give anything is no clip to wait for.
    auto none = AudioClip::FromPendingPcm16("none", {}, 8000);
    EXPECT_TRUE(none->IsReady());
    EXPECT_EQ(0, none->GetSampleCount());
}

}  // namespace
}  // namespace tw
