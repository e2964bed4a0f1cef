/*
 * Checks that AudioClipLibrary hands out a clip at once and leaves the making of its samples to a
 * job away from the calling thread. Find returns the same clip for a name each time, and IsReady
 * tells when the job is done. One test plays such a clip through a loopback audio system while its
 * job is held back. The others cover the accepted names and the preparing of all clips that a
 * reflected record refers to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/sound/ACSFixed.h"
#include "game/sound/ACSRandom.h"
#include "game/sound/ACSSequence.h"
#include "game/sound/AudioClipLibrary.h"
#include "game/sound/GameSfxManager.h"
#include "tests/game/sound/SoundTestSupport.h"

namespace Game::Tidewend {
namespace {

// Every test asks for names of its own: the library keeps its clips for the whole run.

float Peak(const std::vector<float>& rSamples) {
    // Negative swings count as well, and an empty buffer gives 0 just as silence does.
    float peak = 0.0f;
    for (float v : rSamples)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

// What sounds is rendered into memory.
class AudioClipLibraryPlayTest : public Testing::SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        tw::AudioSettings settings;
        // Loopback keeps the mixed samples in memory, where GetRendered can read them.
        settings.output = tw::AudioOutput::Loopback;
        audio = &tw::AudioSystem::Start(settings);
    }
    tw::AudioSystem* audio = nullptr;
};

TEST_F(AudioClipLibraryPlayTest, AClipAskedForBeforeItIsReadyPlaysOnceReady) {
    // Holds the jobs until RunAll, so the clip stays unready for as long as the test needs. It has
    // to exist before Play asks for the clip.
    Testing::HeldSynthJobs jobs;
    auto* player = tw::GameObject::Create("Sfx")->AddComponent<GameSfxManager>();
    player->SfxAudioSource = std::make_shared<AudioSourceSetting>();
    Step();
    ACSFixed entry;
    entry.Data = "LevelUp#31";
    const int64_t madeHere = tw::Synth::GeneratedOnThisThread();

    entry.Play();
    tw::AudioClip* clip = AudioClipLibrary::Find("LevelUp#31");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->IsReady());
    EXPECT_EQ(jobs.Count(), 1u);
    EXPECT_EQ(tw::Synth::GeneratedOnThisThread(), madeHere);
    tw::AudioSource* source = player->GetAudioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlayingClip(clip));
    // While it waits, the source counts as playing but gives no sound and does not move on;
    // otherwise the start of the clip would be lost.
    audio->Update(0.1f);
    audio->Update(0.1f);
    EXPECT_EQ(Peak(audio->GetRendered()), 0.0f);
    EXPECT_EQ(source->GetTime(), 0.0f);

    jobs.RunAll();
    // Only one of these two updates moves the position, so the time reads 0.05 and not 0.1.
    audio->Update(0.05f);
    audio->Update(0.05f);
    EXPECT_GT(Peak(audio->GetRendered()), 0.05f);
    EXPECT_NEAR(source->GetTime(), 0.05f, 1e-6f);

    // Once: it ends after its length and does not start again.
    for (float played = 0.05f; played < clip->GetLength() + 0.1f; played += 0.05f)
        audio->Update(0.05f);
    EXPECT_FALSE(source->IsPlaying());
    // The buffer holds only the latest update, so one more is rendered to show that nothing
    // follows the end.
    audio->Update(0.05f);
    EXPECT_EQ(Peak(audio->GetRendered()), 0.0f);
}

TEST(AudioClipLibraryTest, AskingForAClipNeverMakesItOnTheCallingThread) {
    AudioClipLibrary::SetExecutor(nullptr);
    const int64_t madeHere = tw::Synth::GeneratedOnThisThread();
    for (const char* name : {"Hit#555", "AmbientPad#555", "LevelUp#555"}) {
        SCOPED_TRACE(name);
        tw::AudioClip* clip = AudioClipLibrary::Find(name);
        ASSERT_NE(clip, nullptr);
        // The second request must return the very same clip, not make another.
        EXPECT_EQ(clip, AudioClipLibrary::Find(name));
    }
    EXPECT_EQ(tw::Synth::GeneratedOnThisThread(), madeHere);
}

// Island settings name their music by the clip's own name.
TEST(AudioClipLibraryTest, AClipsOwnNameFindsTheSameClip) {
    AudioClipLibrary::SetExecutor(nullptr);
    tw::LogCapture log;
    for (const char* name : {"AmbientPad#556", "Click#556", "Hit#556"}) {
        SCOPED_TRACE(name);
        tw::AudioClip* clip = AudioClipLibrary::Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(AudioClipLibrary::Find(clip->GetName()), clip);
        EXPECT_EQ(AudioClipLibrary::Find(std::string("Synth/") + name), clip);
    }
    // The bare prefix and an unknown name behind it each give null and one error. That makes the 2
    // counted below, so the valid names must have logged none.
    EXPECT_EQ(AudioClipLibrary::Find("Synth/"), nullptr);
    EXPECT_EQ(AudioClipLibrary::Find("Synth/Rumble"), nullptr);
    EXPECT_EQ(log.Count(tw::LogLevel::Error), 2);
}

// Covers the kinds of field the search meets: set entries, one left null, a list, and a number
// that has nothing to do with sound.
struct EntryHolder {
    std::shared_ptr<IAudio> First;
    std::shared_ptr<IAudio> Second;
    std::shared_ptr<IAudio> Unset;
    std::vector<std::shared_ptr<IAudio>> More;
    int Volume = 3;
};

TEST(AudioClipLibraryTest, PreparingARecordStartsEachClipOfItsEntriesOnce) {
    RegisterSoundTypes();
    constexpr uint32_t kEntry = tw::kPublic | tw::kPolymorphic;
    tw::Class<EntryHolder>("Test.EntryHolder")
        .Field("First", &EntryHolder::First, kEntry)
        .Field("Second", &EntryHolder::Second, kEntry)
        .Field("Unset", &EntryHolder::Unset, kEntry)
        .Field("More", &EntryHolder::More, kEntry)
        .Field("Volume", &EntryHolder::Volume);
    EntryHolder holder;
    auto fixed = std::make_shared<ACSFixed>();
    fixed->Data = "Click#61";
    holder.First = fixed;
    auto random = std::make_shared<ACSRandom>();
    // Hit#61 is repeated within this list and Click#61 is shared by two entries; each may start
    // one job only.
    random->List = {"Hit#61", "Hit#62", "Hit#61", "Rumble"};
    holder.Second = random;
    auto sequence = std::make_shared<ACSSequence>();
    sequence->List = {"Click#61", "Pickup#61"};
    holder.More = {sequence, nullptr};

    Testing::HeldSynthJobs jobs;
    tw::LogCapture log;
    // The result counts entries, not clips: the fixed, random and sequence ones make 3, while the
    // null entries do not count.
    EXPECT_EQ(AudioClipLibrary::PrepareEntriesIn(holder), 3);
    // Click#61, Hit#61, Hit#62, Pickup#61; the unknown name is reported as a play would.
    EXPECT_EQ(jobs.Count(), 4u);
    // Not an exact number, because clips asked for by other tests may still be in the making.
    EXPECT_GE(AudioClipLibrary::PendingCount(), 4);
    EXPECT_TRUE(
        log.Contains(tw::LogLevel::Error, "Audio clip \"Rumble\" is unknown; nothing plays"));
    EXPECT_EQ(log.Count(tw::LogLevel::Error), 1);

    jobs.RunAll();
    for (const char* name : {"Click#61", "Hit#61", "Hit#62", "Pickup#61"})
        EXPECT_TRUE(AudioClipLibrary::Find(name)->IsReady()) << name;
    // Prepared again: nothing new to make.
    EXPECT_EQ(AudioClipLibrary::PrepareEntriesIn(holder), 3);
    EXPECT_EQ(jobs.Count(), 0u);

    // Clears the earlier errors, so the one counted below belongs to the null record alone.
    log.Clear();
    EXPECT_EQ(AudioClipLibrary::PrepareEntriesIn(nullptr, tw::TypeOf<EntryHolder>()), 0);
    EXPECT_EQ(log.Count(tw::LogLevel::Error), 1);
}

}  // namespace
}  // namespace Game::Tidewend
