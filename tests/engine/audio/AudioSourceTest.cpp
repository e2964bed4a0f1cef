/*
 * Checks what AudioSource and AudioSystem report about playback: whether a source plays, at what
 * time, and when it ends. Nothing waits for real time; Advance hands seconds to the system's
 * Update, which moves playback on. The fixture starts the system on one output and shuts it down
 * after the test, and the suite repeats the cases for three outputs. Later tests cover one-shots,
 * which the system keeps without a source, and pending clips, whose playback waits for their
 * samples.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <future>
#include <limits>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace tw {
namespace {

// A square wave that changes sign every 8 samples: 16 samples a period at 8000 per second is 500
// Hz. A length of 0.5 s gives 4000 samples.
std::unique_ptr<AudioClip> ToneClip(const char* name, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 8000.0f));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = (i / 8) % 2 ? 0.5f : -0.5f;
    }
    return AudioClip::FromFloat(name, std::move(samples), 8000);
}

// Every case runs on each kind of output: the playback state must not depend on it.
class AudioSourceTest : public ::testing::TestWithParam<AudioOutput> {
  protected:
    void SetUp() override {
        AudioSettings settings;
        settings.output = GetParam();
        AudioSystem::Start(settings);
        // Stops the test if the system fell back to another output, as the case would then run
        // under the wrong name.
        ASSERT_EQ(GetParam(), AudioSystem::Get().GetOutput());
        // Drops what the start logged, so TearDown counts only messages from the test and the
        // shutdown.
        mLog.Clear();
    }
    void TearDown() override {
        // The clips go while the system still runs, and the log is checked after Shutdown so that
        // its messages count too.
        mA.reset();
        mB.reset();
        AudioSystem::Shutdown();
        // A run with no sound card must stay quiet in the log.
        EXPECT_EQ(0, mLog.Count(LogLevel::Error));
        if (!mExpectWarning) {
            EXPECT_EQ(0, mLog.Count(LogLevel::Warning));
        }
    }
    void Advance(float seconds) { AudioSystem::Get().Update(seconds); }

    LogCapture mLog;
    // Set by a test that provokes a warning on purpose; without it TearDown fails on any warning.
    bool mExpectWarning = false;
    // Made with the fixture, before SetUp starts the system: a clip does not need the service. mA
    // lasts 1 s and mB 0.5 s, and the times in the tests rely on that.
    std::unique_ptr<AudioClip> mA = ToneClip("a", 1.0f);
    std::unique_ptr<AudioClip> mB = ToneClip("b", 0.5f);
};

INSTANTIATE_TEST_SUITE_P(Outputs, AudioSourceTest,
                         ::testing::Values(AudioOutput::Silent, AudioOutput::Headless,
                                           AudioOutput::Loopback),
                         [](const auto& info) {
                             switch (info.param) {
                                 case AudioOutput::Silent:
                                     return "Silent";
                                 case AudioOutput::Headless:
                                     return "Headless";
                                 default:
                                     return "Loopback";
                             }
                         });

TEST_P(AudioSourceTest, PlaysForTheClipsLengthThenStops) {
    AudioSource source;
    EXPECT_FALSE(source.IsPlaying());
    source.SetClip(mA.get());
    EXPECT_EQ(mA.get(), source.GetClip());
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(source.IsPlayingClip(mA.get()));
    EXPECT_FALSE(source.IsPlayingClip(mB.get()));
    EXPECT_FALSE(source.IsPlayingClip(nullptr));

    // 59 steps of 1/60 s reach about 0.983 s of the 1 s clip, so it still plays; the 60th step
    // ends it. The tolerance covers the rounding that builds up over the steps.
    for (int frame = 0; frame < 59; ++frame) {
        Advance(1.0f / 60.0f);
    }
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(59.0f / 60.0f, source.GetTime(), 1e-4f);
    Advance(1.0f / 60.0f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.IsPlayingClip(mA.get()));
    // Reaching the end rewinds the time to 0 but keeps the clip, so Play can start it again.
    EXPECT_EQ(0.0f, source.GetTime());
    EXPECT_EQ(mA.get(), source.GetClip());
}

TEST_P(AudioSourceTest, PlayStartsOverFromTheBeginning) {
    AudioSource source;
    source.SetClip(mA.get());
    source.Play();
    Advance(0.75f);
    source.Play();
    EXPECT_EQ(0.0f, source.GetTime());
    // Without the restart the time would be 0.75 + 0.75 = 1.5 s, past the end of the 1 s clip.
    Advance(0.75f);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_P(AudioSourceTest, SwitchingTheClipStopsAndTheSameClipDoesNot) {
    AudioSource source;
    source.SetClip(mA.get());
    source.Play();
    Advance(0.25f);
    // Setting the clip it already has must not interrupt the sound, so callers may set it
    // repeatedly.
    source.SetClip(mA.get());
    EXPECT_TRUE(source.IsPlayingClip(mA.get()));

    source.SetClip(mB.get());
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlayingClip(mB.get()));
    Advance(0.5f);
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    source.SetClip(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(nullptr, source.GetClip());
}

TEST_P(AudioSourceTest, LoopingKeepsPlayingAndWraps) {
    AudioSource source;
    source.SetLoop(true);
    EXPECT_TRUE(source.GetLoop());
    source.SetClip(mB.get());
    source.Play();
    // 1.25 s in a 0.5 s loop is two full passes and 0.25 s of the third, so one update may wrap
    // more than once.
    Advance(1.25f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(0.25f, source.GetTime(), 1e-5f);
    // Turning the loop off lets the current pass finish: 0.25 s played plus 0.25 s reaches the
    // end.
    source.SetLoop(false);
    Advance(0.25f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioSourceTest, StopPauseAndUnPause) {
    AudioSource source;
    source.SetClip(mA.get());
    source.Play();
    Advance(0.25f);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // Five seconds is longer than the whole clip, so a pause that let time run would end the
    // playback here.
    Advance(5.0f);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(0.25f, source.GetTime(), 1e-6f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(0.0f, source.GetTime());
    // Stop forgets the position and the pause, so there is nothing for UnPause to resume.
    source.UnPause();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioSourceTest, NothingToPlayMeansNotPlaying) {
    AudioSource source;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    auto empty = AudioClip::FromFloat("empty", {}, 8000);
    source.SetClip(empty.get());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    Advance(0.1f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioSourceTest, ADestroyedClipEndsItsPlayback) {
    AudioSource source;
    source.SetClip(mA.get());
    source.Play();
    // The source is not told by the caller that its clip is gone. It must notice by itself, before
    // the next update, and give null instead of a dangling pointer.
    mA.reset();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(nullptr, source.GetClip());
    Advance(0.1f);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioSourceTest, VolumeIsClampedAndANonNumberIsSilence) {
    AudioSource source;
    EXPECT_EQ(1.0f, source.GetVolume());
    const struct {
        float in;
        float out;
    } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        source.SetVolume(c.in);
        EXPECT_EQ(c.out, source.GetVolume());
    }
    // Set before the call, because TearDown would otherwise count this warning as a failure.
    mExpectWarning = true;
    source.SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(0.0f, source.GetVolume());
    EXPECT_EQ(1, mLog.Count(LogLevel::Warning));
}

TEST_P(AudioSourceTest, MovingASourceKeepsItsPlayback) {
    AudioSource first;
    first.SetClip(mA.get());
    first.SetVolume(0.25f);
    first.Play();
    AudioSource second(std::move(first));
    EXPECT_TRUE(second.IsPlayingClip(mA.get()));
    EXPECT_EQ(0.25f, second.GetVolume());
    // Playback moves with the source, so the count stays 1 through both moves. It becomes 2 only
    // when the moved-from source is put to use again.
    EXPECT_EQ(1, AudioSystem::Get().GetSourceCount());

    AudioSource third;
    third = std::move(second);
    EXPECT_TRUE(third.IsPlaying());
    EXPECT_EQ(1, AudioSystem::Get().GetSourceCount());
    // A moved-from source is a fresh one.
    first.SetClip(mB.get());
    first.Play();
    EXPECT_TRUE(first.IsPlayingClip(mB.get()));
    EXPECT_EQ(2, AudioSystem::Get().GetSourceCount());
}

TEST_P(AudioSourceTest, OneShotsLiveForTheirClipsLength) {
    AudioSystem& audio = AudioSystem::Get();
    AudioSource::PlayClipAtPoint(mA.get(), {1, 2, 3});
    audio.PlayClipAtPoint(mB.get(), {0, 0, 10}, 0.5f);
    audio.PlayClipAtPoint(nullptr, {0, 0, 0});
    // The null clip is ignored, which leaves two one-shots; they are not counted as sources.
    EXPECT_EQ(2, audio.GetOneShotCount());
    EXPECT_EQ(0, audio.GetSourceCount());
    // mB ends at 0.5 s. mA is still there at 0.99 s and gone at 1 s.
    Advance(0.5f);
    EXPECT_EQ(1, audio.GetOneShotCount());
    Advance(0.49f);
    EXPECT_EQ(1, audio.GetOneShotCount());
    Advance(0.01f);
    EXPECT_EQ(0, audio.GetOneShotCount());

    AudioSource::PlayClipAtPoint(mB.get(), {0, 0, 0});
    mB.reset();
    // An update of no length is enough to drop a one-shot whose clip was destroyed.
    Advance(0.0f);
    EXPECT_EQ(0, audio.GetOneShotCount());
}

// A clip made while another thread still makes its samples.
struct PendingClip {
    // Must be declared before clip: members are initialised in this order, and the clip takes its
    // future from this promise.
    std::promise<std::vector<int16_t>> samples;
    std::unique_ptr<AudioClip> clip =
        AudioClip::FromPendingPcm16("pending", samples.get_future(), 8000);
    // Half a second of tone.
    void Arrive() { samples.set_value(std::vector<int16_t>(4000, 16384)); }
};

TEST_P(AudioSourceTest, AClipPlayedBeforeItsSamplesArriveStartsWhenTheyDo) {
    PendingClip pending;
    AudioSource source;
    source.SetClip(pending.clip.get());
    source.Play();
    // A source waiting for samples counts as playing, but its time stays at 0 however long it
    // waits.
    EXPECT_TRUE(source.IsPlayingClip(pending.clip.get()));
    Advance(0.3f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(0.0f, source.GetTime());

    pending.Arrive();
    // The update that finds them starts the clip; time runs from the next.
    Advance(0.1f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(0.0f, source.GetTime());
    Advance(0.25f);
    // The 0.1 s of the update that found the samples is not counted, or the time would be 0.35 s.
    EXPECT_NEAR(0.25f, source.GetTime(), 1e-6f);
    Advance(0.25f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioSourceTest, WaitingForSamplesEndsWithStopAndKeepsAPause) {
    struct Case {
        const char* name;
        bool stop;
        bool pause;
        bool playsAfter;
    };
    const Case cases[] = {
        {"stopped", true, false, false},
        {"paused", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PendingClip pending;
        AudioSource source;
        source.SetClip(pending.clip.get());
        source.Play();
        if (c.stop) {
            source.Stop();
        }
        if (c.pause) {
            source.Pause();
        }
        pending.Arrive();
        Advance(0.1f);
        // The first update can find the samples; the second would move the time on if the source
        // were running.
        Advance(0.1f);
        EXPECT_EQ(c.playsAfter, source.IsPlaying());
        EXPECT_EQ(0.0f, source.GetTime());
        if (c.pause) {
            source.UnPause();
            // The samples were already found during the pause, so this update plays at once and
            // the time is the full 0.1 s.
            Advance(0.1f);
            EXPECT_TRUE(source.IsPlaying());
            EXPECT_NEAR(0.1f, source.GetTime(), 1e-6f);
        }
    }
}

TEST_P(AudioSourceTest, AOneShotOfAClipWithoutSamplesYetWaitsForThem) {
    AudioSystem& audio = AudioSystem::Get();
    PendingClip pending;
    AudioSource::PlayClipAtPoint(pending.clip.get(), {0, 0, 1});
    // Twice the length of the clip to come: the wait must not use up its playing time.
    Advance(1.0f);
    EXPECT_EQ(1, audio.GetOneShotCount());
    pending.Arrive();
    // This update only finds the samples. The 0.5 s then run out in the next two, 0.49 s and 0.01
    // s.
    Advance(0.0f);
    Advance(0.49f);
    EXPECT_EQ(1, audio.GetOneShotCount());
    Advance(0.01f);
    EXPECT_EQ(0, audio.GetOneShotCount());

    // Samples that turn out empty end the wait with nothing played.
    std::promise<std::vector<int16_t>> none;
    auto empty = AudioClip::FromPendingPcm16("empty", none.get_future(), 8000);
    AudioSource source;
    source.SetClip(empty.get());
    source.Play();
    none.set_value({});
    Advance(0.1f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioSourceTest, ASourceOutlivesTheServiceAndJoinsTheNextOne) {
    AudioSource source;
    source.SetClip(mA.get());
    source.SetLoop(true);
    source.Play();
    // Shutdown ends the playback but leaves the source its clip and loop setting. The source does
    // not resume by itself: it joins the new system when Play is called.
    AudioSystem::Shutdown();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(mA.get(), source.GetClip());

    AudioSettings settings;
    settings.output = GetParam();
    AudioSystem::Start(settings);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(source.GetLoop());
    EXPECT_EQ(1, AudioSystem::Get().GetSourceCount());
}

}  // namespace
}  // namespace tw
