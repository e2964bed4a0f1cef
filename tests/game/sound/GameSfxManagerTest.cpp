/*
 * Checks how a GameSfxManager component serves the hub's two sound slots through an audio source
 * of its own. A sound sent through the hub lands in `heard` while Listen() holds the slots, and on
 * the player's source once a frame has started the component. The order of Listen(), AddComponent
 * and Step() therefore decides who receives a sound.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/serialize/FieldJson.h"
#include "game/sound/ACSFixed.h"
#include "game/sound/AudioClipLibrary.h"
#include "game/sound/GameSfxManager.h"
#include "tests/game/sound/SoundTestSupport.h"

namespace Game::Tidewend {
namespace {

using Testing::Heard;

class GameSfxManagerTest : public Testing::SoundTest {
  protected:
    // A started player, with an audio source unless told otherwise.
    GameSfxManager* StartPlayer(bool bWithSource = true) {
        tw::GameObject* go = tw::GameObject::Create("Sfx");
        auto* player = go->AddComponent<GameSfxManager>();
        if (bWithSource)
            player->SfxAudioSource = std::make_shared<AudioSourceSetting>();
        // This frame starts the component, which then takes the slots and makes its source, so the
        // setting has to be assigned before it.
        Step();
        return player;
    }

    tw::AudioClip* click = AudioClipLibrary::Find("Click");
    tw::AudioClip* splash = AudioClipLibrary::Find("Splash");
};

TEST_F(GameSfxManagerTest, AtItsStartItTakesBothSlotsFromWhoeverHeldThem) {
    Listen();
    tw::GameObject* go = tw::GameObject::Create("Sfx");
    auto* player = go->AddComponent<GameSfxManager>();
    player->SfxAudioSource = std::make_shared<AudioSourceSetting>();
    events->DoPlaySfx(click);
    EXPECT_EQ(heard, (Heard{"Synth/Click"}));  // not started yet

    Step();
    events->DoPlaySfx(click);
    events->DoPlaySfxAtPoint(splash, tw::Vector3(1, 0, 0));
    // Still the one entry from before the start: neither of the two later calls reached the
    // listener.
    EXPECT_EQ(heard, (Heard{"Synth/Click"}));
    EXPECT_TRUE(player->GetAudioSource()->IsPlayingClip(click));
    // Sounds at a point stay silent while it serves the slots.
    EXPECT_EQ(tw::AudioSystem::Get().GetOneShotCount(), 0);
}

TEST_F(GameSfxManagerTest, WhenDestroyedItEmptiesBothSlotsEvenIfAnotherPlayerTookThem) {
    GameSfxManager* player = StartPlayer();
    Listen();  // a later player, such as the music manager
    tw::Object::Destroy(player->GetGameObject());
    Step();
    // The slots held Listen()'s delegates until now, so the player clears them without comparing
    // owners. Whoever took over has to take them again afterwards.
    EXPECT_FALSE(events->ImplDoPlaySfx);
    EXPECT_FALSE(events->ImplDoPlaySfxAtPoint);
    events->DoPlaySfx(click);
    EXPECT_TRUE(heard.empty());
}

TEST_F(GameSfxManagerTest, ANewClipCutsOffThePlayingOne) {
    GameSfxManager* player = StartPlayer();
    tw::AudioSource* source = player->GetAudioSource();
    events->DoPlaySfx(splash);
    tw::AudioSystem::Get().Update(0.1f);
    EXPECT_TRUE(source->IsPlayingClip(splash));

    events->DoPlaySfx(click);
    EXPECT_TRUE(source->IsPlayingClip(click));
    EXPECT_FALSE(source->IsPlayingClip(splash));

    // The same clip again starts over.
    events->DoPlaySfx(splash);
    // Moves playback on, so that a time of 0 after the second call can only come from a restart.
    tw::AudioSystem::Get().Update(0.1f);
    events->DoPlaySfx(splash);
    EXPECT_TRUE(source->IsPlayingClip(splash));
    EXPECT_EQ(source->GetTime(), 0.0f);

    // No clip leaves nothing to play.
    events->DoPlaySfx(nullptr);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(GameSfxManagerTest, WithoutAnAudioSourceNothingSounds) {
    GameSfxManager* player = StartPlayer(false);
    events->DoPlaySfx(click);
    EXPECT_EQ(player->GetAudioSource(), nullptr);
    // The sound is dropped: no source is made on demand to play it.
    EXPECT_EQ(tw::AudioSystem::Get().GetSourceCount(), 0);
}

TEST_F(GameSfxManagerTest, TheAuthoredSourceSetsTheVolume) {
    tw::GameObject* go = tw::GameObject::Create("Sfx");
    auto* player = go->AddComponent<GameSfxManager>();
    // Read before the first frame, because the source gets its volume from the setting at the
    // start.
    ASSERT_TRUE(tw::FromJson(*player, R"({"SfxAudioSource":{"Volume":0.25}})"));
    Step();
    events->DoPlaySfx(click);
    ASSERT_NE(player->GetAudioSource(), nullptr);
    EXPECT_EQ(player->GetAudioSource()->GetVolume(), 0.25f);
    // Starting and playing add nothing to the saved fields.
    EXPECT_EQ(tw::ToJson(*player), R"({"SfxAudioSource":{"Volume":0.25}})");
}

TEST_F(GameSfxManagerTest, AnEntrysDelayedSoundPlaysOnTheSource) {
    GameSfxManager* player = StartPlayer();
    // With the time scale at 0 only real time can end the delay of 0.5 s: the source is idle after
    // 0.25 s and plays after 0.25 s more.
    tw::Time::SetTimeScale(0.0f);
    ACSFixed entry;
    entry.Data = "Pickup";
    entry.Delay = 0.5f;
    entry.Play();
    Step(0.25);
    EXPECT_FALSE(player->GetAudioSource()->IsPlaying());
    Step(0.25);
    EXPECT_TRUE(player->GetAudioSource()->IsPlayingClip(AudioClipLibrary::Find("Pickup")));
}

}  // namespace
}  // namespace Game::Tidewend
