/*
 * Drives the audio service without needing real sound hardware. In loopback output, Update
 * advances playback by the given seconds and leaves that step's interleaved stereo samples in
 * GetRendered, which the tests reduce to loudness figures. The usual path is to start the service,
 * give a clip to a source or play a one-shot at a point, call Update, then measure the newest
 * block. The service is shared by the whole process, so it is shut down after each test and the
 * next one begins with none started.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <future>
#include <limits>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace tw {
namespace {

class AudioSystemTest : public ::testing::Test {
  protected:
    // Runs after the test body has returned, so the body's sources and clips are already gone when
    // the service shuts down.
    void TearDown() override { AudioSystem::Shutdown(); }

    static AudioSystem& StartLoopback() {
        AudioSettings settings;
        settings.output = AudioOutput::Loopback;
        return AudioSystem::Start(settings);
    }
};

// left and right are sums of squared samples, not averages, so they grow with the block's length.
// Compare them with each other within one block; peak can be compared between blocks.
struct Loudness {
    double left = 0;
    double right = 0;
    float peak = 0;
};

// Even indexes are left and odd ones right. The i + 1 bound gives zeros for an empty block and
// ignores an unpaired last sample.
Loudness Measure(const std::vector<float>& stereo) {
    Loudness l;
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        l.left += static_cast<double>(stereo[i]) * stereo[i];
        l.right += static_cast<double>(stereo[i + 1]) * stereo[i + 1];
        l.peak = std::max({l.peak, std::fabs(stereo[i]), std::fabs(stereo[i + 1])});
    }
    return l;
}

TEST_F(AudioSystemTest, HeadlessUsesTheNullDriverQuietly) {
    LogCapture log;
    // Default settings choose Headless, which has neither a rendered block nor a render frequency.
    AudioSystem& audio = AudioSystem::Start({});
    EXPECT_EQ(AudioOutput::Headless, audio.GetOutput());
    EXPECT_EQ(0, log.Count(LogLevel::Warning) + log.Count(LogLevel::Error));
    EXPECT_TRUE(audio.GetRendered().empty());
    EXPECT_EQ(0, audio.GetRenderFrequency());
}

TEST_F(AudioSystemTest, AMissingDeviceFallsBackToLoopbackWithOneWarning) {
    LogCapture log;
    AudioSettings settings;
    settings.output = AudioOutput::Device;
    settings.deviceName = "no-such-device";
    AudioSystem& audio = AudioSystem::Start(settings);
    EXPECT_EQ(AudioOutput::Loopback, audio.GetOutput());
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, "Audio: no sound device named 'no-such-device'; sounds play silently"));

    // Playing on goes without another line.
    log.Clear();
    // The clip is declared before the source because the source gets a bare pointer to it. Locals
    // are destroyed in reverse order, so the source goes first.
    auto clip = Synth::MakeClip(SynthSound::Click);
    AudioSource source;
    source.SetClip(clip.get());
    source.Play();
    audio.PlayClipAtPoint(clip.get(), {3, 0, 0});
    // Ten frames of 1/60 s make about 0.17 s, longer than a click, so the source has run out by
    // the check below.
    for (int i = 0; i < 10; ++i) {
        audio.Update(1.0f / 60.0f);
    }
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AudioSystemTest, WithoutAStartTheServiceIsSilent) {
    EXPECT_FALSE(AudioSystem::IsStarted());
    // Get starts the service by itself when nobody has, with Silent output, and later calls return
    // the same instance.
    AudioSystem& audio = AudioSystem::Get();
    EXPECT_TRUE(AudioSystem::IsStarted());
    EXPECT_EQ(AudioOutput::Silent, audio.GetOutput());
    EXPECT_EQ(&audio, &AudioSystem::Get());
}

TEST_F(AudioSystemTest, LoopbackRendersWhatPlaysAndSilenceAfterwards) {
    AudioSystem& audio = StartLoopback();
    EXPECT_EQ(44100, audio.GetRenderFrequency());
    auto clip = Synth::MakeClip(SynthSound::AmbientPad);
    AudioSource source;
    source.SetClip(clip.get());

    // Nothing plays yet, so the block must hold exact zeros. This rules out leftover sound before
    // the louder check that follows.
    audio.Update(0.05f);
    EXPECT_EQ(0.0f, Measure(audio.GetRendered()).peak);

    source.Play();
    audio.Update(0.05f);
    const Loudness playing = Measure(audio.GetRendered());
    EXPECT_GT(playing.peak, 0.05f);
    // Not spatial: centred.
    EXPECT_NEAR(1.0, playing.left / playing.right, 0.05);

    // Two steps are taken and the second block is measured, so a change that settles during the
    // first does not count. The limit is tiny rather than zero, unlike the check after Stop.
    source.SetVolume(0.0f);
    audio.Update(0.05f);
    audio.Update(0.05f);
    EXPECT_LT(Measure(audio.GetRendered()).peak, 1e-4f);

    // The volume goes back to full before Stop, so the silence that follows can come only from
    // stopping.
    source.SetVolume(1.0f);
    source.Stop();
    audio.Update(0.05f);
    audio.Update(0.05f);
    EXPECT_EQ(0.0f, Measure(audio.GetRendered()).peak);
}

TEST_F(AudioSystemTest, LoopbackIsSilentWhileAClipWaitsForItsSamplesAndSoundsAfter) {
    AudioSystem& audio = StartLoopback();
    // The promise stands in for a loader still at work: the clip exists and can be played before
    // its samples do.
    std::promise<std::vector<int16_t>> samples;
    auto clip = AudioClip::FromPendingPcm16("pad", samples.get_future(), Synth::kSampleRate);
    AudioSource source;
    source.SetClip(clip.get());
    source.Play();
    audio.Update(0.05f);
    audio.Update(0.05f);
    EXPECT_EQ(0.0f, Measure(audio.GetRendered()).peak);

    // The source is not played again. It was left playing, and has to become audible by itself
    // once the samples arrive.
    samples.set_value(AudioClip::ToPcm16(Synth::Generate(SynthSound::AmbientPad)));
    audio.Update(0.05f);
    audio.Update(0.05f);
    EXPECT_GT(Measure(audio.GetRendered()).peak, 0.05f);
}

TEST_F(AudioSystemTest, LoopbackRendersExactlyTheTimeGiven) {
    AudioSystem& audio = StartLoopback();
    size_t frames = 0;
    // Each step is worth 44100 / 60 = 735 frames, and sixty of them make 44100. The tolerance of
    // one frame absorbs the rounding of 1/60 as a float.
    for (int i = 0; i < 60; ++i) {
        audio.Update(1.0f / 60.0f);
        frames += audio.GetRendered().size() / 2;
    }
    EXPECT_NEAR(44100.0, static_cast<double>(frames), 1.0);
    // A long hitch is counted in full but rendered only in part.
    audio.Update(10.0f);
    // 11025 frames are a quarter of a second at 44100 Hz, the most this ten second step renders.
    EXPECT_EQ(11025u, audio.GetRendered().size() / 2);
}

TEST_F(AudioSystemTest, OneShotsArePlacedAroundTheListener) {
    AudioSystem& audio = StartLoopback();
    auto clip = Synth::MakeClip(SynthSound::ErrorBuzz);
    // With the identity rotation +x is to the right and +z ahead. Half a turn about y moves +x to
    // the left. A quarter turn to the right makes the listener face +x, which leaves +z on the
    // left.
    const struct {
        const char* name;
        Vector3 point;
        Quaternion listener;
        bool rightLouder;
    } cases[] = {
        {"right", {5, 0, 0}, Quaternion::Identity(), true},
        {"left", {-5, 0, 0}, Quaternion::Identity(), false},
        {"right of a listener turned around", {5, 0, 0}, Quaternion::Euler(0, 180, 0), false},
        {"ahead of a listener turned right", {0, 0, 5}, Quaternion::Euler(0, 90, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        audio.SetListener({0, 0, 0}, c.listener);
        audio.PlayClipAtPoint(clip.get(), c.point);
        audio.Update(0.1f);
        const Loudness l = Measure(audio.GetRendered());
        EXPECT_GT(l.peak, 0.0f);
        // The two checks together want one side to have more than twice the energy of the other.
        // Nearly equal sides fail whichever way the case points.
        EXPECT_EQ(c.rightLouder, l.right > 2.0 * l.left);
        EXPECT_EQ(!c.rightLouder, l.left > 2.0 * l.right);
        // The extra second outlasts the buzz, so no case hears the one before it. The assert ends
        // the test if a one-shot is still there, since later measurements would be mixed.
        audio.Update(1.0f);
        ASSERT_EQ(0, audio.GetOneShotCount());
    }
    EXPECT_EQ(Quaternion::Euler(0, 90, 0), audio.GetListenerRotation());
}

TEST_F(AudioSystemTest, DistantOneShotsAreQuieter) {
    AudioSystem& audio = StartLoopback();
    auto clip = Synth::MakeClip(SynthSound::ErrorBuzz);
    audio.SetListener({10, 0, 10}, Quaternion::Identity());
    EXPECT_EQ((Vector3{10, 0, 10}), audio.GetListenerPosition());
    // The listener stands at z = 10, so this point is 2 units away and the later one, at z = 50,
    // is 40 away. Twenty times the distance must cut the peak to less than a fifth, yet not to
    // zero.
    audio.PlayClipAtPoint(clip.get(), {10, 0, 12});
    audio.Update(0.1f);
    const float near = Measure(audio.GetRendered()).peak;
    // Lets the near sound finish, so that it does not add to the far one's block.
    audio.Update(1.0f);
    audio.PlayClipAtPoint(clip.get(), {10, 0, 50});
    audio.Update(0.1f);
    const float far = Measure(audio.GetRendered()).peak;
    EXPECT_GT(far, 0.0f);
    EXPECT_LT(far * 5.0f, near);
}

TEST_F(AudioSystemTest, BadTimeStepsAdvanceNothing) {
    AudioSystem& audio = AudioSystem::Get();
    auto clip = Synth::MakeClip(SynthSound::Hit);
    AudioSource source;
    source.SetClip(clip.get());
    source.Play();
    // A negative, a NaN and an infinite step must each be dropped whole: the source neither moves
    // on nor ends.
    for (float dt :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        audio.Update(dt);
    }
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(0.0f, source.GetTime());
}

TEST_F(AudioSystemTest, ABurstOfOneShotsLeavesVoicesForSources) {
    AudioSystem& audio = StartLoopback();
    auto step = Synth::MakeClip(SynthSound::Footstep);
    auto pad = Synth::MakeClip(SynthSound::AmbientPad);
    LogCapture log;
    for (int i = 0; i < 600; ++i) {
        audio.PlayClipAtPoint(step.get(), {0, 0, 1});
    }
    // All the one-shots are counted, however many voices the device has, and the burst must log
    // nothing.
    EXPECT_EQ(600, audio.GetOneShotCount());

    AudioSource music;
    music.SetClip(pad.get());
    music.Play();
    // One second outlasts the footsteps, so the count falls to zero. The next block is then the
    // music alone, which shows that the burst did not take its voice.
    audio.Update(1.0f);
    EXPECT_EQ(0, audio.GetOneShotCount());
    audio.Update(0.05f);
    EXPECT_GT(Measure(audio.GetRendered()).peak, 0.0f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AudioSystemTest, SourcesBeyondTheDevicesVoicesWarnOnceAndGetOneWhenFreed) {
    AudioSystem& audio = StartLoopback();
    auto pad = Synth::MakeClip(SynthSound::AmbientPad);
    LogCapture log;
    // More sources than the device has voices for. The last one finds none left although no other
    // source is playing, so idle sources hold voices too.
    std::vector<AudioSource> sources(300);
    EXPECT_EQ(300, audio.GetSourceCount());
    for (AudioSource& s : sources) {
        s.SetClip(pad.get());
    }
    sources.back().Play();
    // A source without a voice still counts as playing; it is just not heard.
    EXPECT_TRUE(sources.back().IsPlaying());
    ASSERT_EQ(1u, log.Entries().size());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Audio: the device has no sound source left; some sounds are "
                             "silent"));
    audio.Update(0.05f);
    EXPECT_EQ(0.0f, Measure(audio.GetRendered()).peak);

    // Erasing shifts the other 200 sources to the front and destroys the last 100 slots. back() is
    // then the same source that was silent before, and playing it again finds a freed voice
    // without a second warning.
    sources.erase(sources.begin(), sources.begin() + 100);
    sources.back().Play();
    audio.Update(0.05f);
    EXPECT_GT(Measure(audio.GetRendered()).peak, 0.0f);
    EXPECT_EQ(1u, log.Entries().size());
}

}  // namespace
}  // namespace tw
