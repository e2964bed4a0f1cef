/*
 * Builds an asset bundle in memory with one good clip and two bad ones, then checks that the good
 * clip loads with its rate, samples and name, that the bad ones give null and errors, and that
 * unloading ends the clip's life.
 */
#include "engine/audio/AudioBundleReaders.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetBundleBuilder.h"

namespace tw::testing {
namespace {

TEST(AudioBundleReadersTest, ClipsComeOutOfABundleAndBadHeadersGiveNothing) {
    RegisterAudioBundleReaders();
    std::string cut = AssetBundleBuilder::ClipBytes(8000, {1, 2});
    // One byte short, the data no longer holds the two 16-bit samples it was built with.
    cut.pop_back();
    AssetBundleBuilder b("sfx");
    b.Add("assets/sfx/beep.clip", AssetBundleEntryKind::AudioClip,
          AssetBundleBuilder::ClipBytes(22050, {0, -32768, 32767}));
    b.Add("assets/sfx/cut.clip", AssetBundleEntryKind::AudioClip, cut);
    b.Add("assets/sfx/rate.clip", AssetBundleEntryKind::AudioClip,
          AssetBundleBuilder::ClipBytes(0, {}));
    AssetBundle* sfx = AssetBundle::LoadFromMemory(b.Build());
    ASSERT_NE(nullptr, sfx);
    auto* clip = sfx->LoadAsset<AudioClip>("assets/sfx/beep.clip");
    ASSERT_NE(nullptr, clip);
    EXPECT_EQ(22050, clip->GetFrequency());
    EXPECT_EQ((std::vector<int16_t>{0, -32768, 32767}), clip->Pcm16Samples());
    EXPECT_EQ("beep", clip->GetName());
    // The capture starts after the good load, so the four errors below belong to the two bad
    // clips.
    LogCapture log;
    EXPECT_EQ(nullptr, sfx->LoadAsset<AudioClip>("assets/sfx/cut.clip"));
    EXPECT_EQ(nullptr, sfx->LoadAsset<AudioClip>("assets/sfx/rate.clip"));
    EXPECT_EQ(4, log.Count(LogLevel::Error));
    Ref<AudioClip> kept(clip);
    // The bundle owns the clip: after Unload the Ref reads as empty, and the raw clip pointer must
    // not be used.
    sfx->Unload();
    EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace tw::testing
