/*
 * Chooses the background music and plays one-shot sounds for the event hub. Each frame first
 * decides whether another clip should play, then moves a pending fade forward. The two steps share
 * mNextClip: while it is set no new choice is made, and the fade step clears it at the end, which
 * lets choosing start again. The hub's slots and advert events are bound when the object starts
 * and released when it is destroyed.
 */
#include "game/world/GameAudioManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/core/Delegate.h"
#include "game/characters/CharacterPlayer.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/islandgen/IslandGeneratorSetting.h"
#include "game/sound/AudioClipLibrary.h"
#include "game/sound/AudioSourceComponent.h"
#include "game/world/IslandPrefab.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

// The flat slopes at all three keys ease the volume in and out, so a quarter of the way through
// the fade it is at one half.
tw::AnimationCurve GameAudioManager::DipCurve() {
    return tw::AnimationCurve(
        {{0.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

void GameAudioManager::Start() {
    mAudioSource = tw::Ref<AudioSourceComponent>(GetComponent<AudioSourceComponent>());
    // Taking over the clip already set on the source keeps the first check from fading into music
    // that is current anyway.
    if (AudioSourceComponent* source = mAudioSource.Get())
        mCurrentClip = tw::Ref<tw::AudioClip>(source->GetClip());
    else
        tw::Log::Error("GameAudioManager: no audio source on the object; no music plays", this);
    GameEvent* events = GameEvent::Instance();
    if (events == nullptr)
        return;
    events->ImplDoPlaySfx =
        Skerrow::Delegate<void(tw::AudioClip*)>(this, &GameAudioManager::ImplDoPlaySfx);
    events->ImplDoPlaySfxAtPoint = Skerrow::Delegate<void(tw::AudioClip*, const tw::Vector3&)>(
        this, &GameAudioManager::ImplDoPlaySfxAtPoint);
    events->OnVAdStart.Subscribe({this, &GameAudioManager::OnVAdStart});
    events->OnVAdFinish.Subscribe({this, &GameAudioManager::OnVAdFinish});
    // Stays false when there was no hub, so OnDestroy leaves alone slots this object never filled.
    mSubscribed = true;
}

void GameAudioManager::OnDestroy() {
    // A hub that was never loaded holds nothing to clear; loading it now would be wasted.
    GameEvent* events = GameEvent::GInstance.Get();
    if (events == nullptr || !mSubscribed)
        return;
    // Both slots hold a delegate bound to this object; left in place, the next sound request would
    // call into a destroyed manager.
    events->ImplDoPlaySfx = nullptr;
    events->ImplDoPlaySfxAtPoint = nullptr;
    events->OnVAdStart.Unsubscribe({this, &GameAudioManager::OnVAdStart});
    events->OnVAdFinish.Unsubscribe({this, &GameAudioManager::OnVAdFinish});
    mSubscribed = false;
}

void GameAudioManager::ImplDoPlaySfx(tw::AudioClip* rClip) {
    const MWorld* world = MWorld::GInstance.Get();
    // A sound without a position is heard at the player, or at the origin while there is no world.
    ImplDoPlaySfxAtPoint(rClip, world != nullptr ? world->PlayerPosition : tw::Vector3::Zero());
}

void GameAudioManager::ImplDoPlaySfxAtPoint(tw::AudioClip* rClip, const tw::Vector3& rPosition) {
    if (rClip == nullptr)
        return;
    tw::AudioSource::PlayClipAtPoint(tw::Ref<tw::AudioClip>(rClip), rPosition);
}

void GameAudioManager::OnVAdStart() {
    if (AudioSourceComponent* source = mAudioSource.Get())
        source->SetEnabled(false);
}

void GameAudioManager::OnVAdFinish() {
    if (AudioSourceComponent* source = mAudioSource.Get())
        source->SetEnabled(true);
}

void GameAudioManager::Update() {
    UpdateNextClip();
    UpdateCurrentClip();
}

tw::AudioClip* GameAudioManager::DesiredClip() const {
    const MWorld* world = MWorld::GInstance.Get();
    const CharacterPlayer* player = world != nullptr ? world->CPlayer.Get() : nullptr;
    const IslandPrefab* island = player != nullptr ? player->InIsland() : nullptr;
    // Without a world, a player or an island underfoot the default clip is wanted. An island
    // without a setting gives null instead, which the caller takes as no change.
    if (island == nullptr)
        return DefaultClip.Get();
    const IslandGeneratorSetting* setting = island->Setting.Get();
    return setting != nullptr ? AudioClipLibrary::Find(setting->BGM) : nullptr;
}

void GameAudioManager::UpdateNextClip() {
    const float now = tw::Time::GameTime();
    const GameSetting* setting = GameSetting::GInstance.Get();
    const float tick = setting != nullptr ? setting->TickBGMStateCheck : 0.05f;
    if (now - mLastUpdateNextClipTime < tick)
        return;
    // Stamped before the pending test, so checks made during a fade use up their tick too. A
    // change of place in mid-fade is picked up at a check after the fade has ended.
    mLastUpdateNextClipTime = now;
    if (mNextClip)
        return;
    tw::AudioClip* desired = DesiredClip();
    const MWorld* world = MWorld::GInstance.Get();
    if (world != nullptr && world->ActiveRain()) {
        if (RainClipList.empty()) {
            if (!mWarnedNoRainClip) {
                mWarnedNoRainClip = true;
                tw::Log::Warning("GameAudioManager: RainClipList is empty; rain keeps the music",
                                 this);
            }
        } else {
            // Drawn at every check, also when the rain music already plays.
            const int index = tw::Random::Range(0, static_cast<int>(RainClipList.size()));
            tw::AudioClip* drawn = RainClipList[static_cast<size_t>(index)].Get();
            const tw::AudioClip* current = mCurrentClip.Get();
            const bool rainPlays =
                current != nullptr && std::any_of(RainClipList.begin(), RainClipList.end(),
                                                  [current](const tw::Ref<tw::AudioClip>& rClip) {
                                                      return rClip.Get() == current;
                                                  });
            // Null keeps the rain clip that is playing. Without this the draw at every tick could
            // fade from one rain clip to another for as long as it rains.
            desired = rainPlays ? nullptr : drawn;
        }
    }
    // When the rain stops, the clip of the place differs from the rain clip, so this same test
    // starts the fade back.
    if (desired != nullptr && desired != mCurrentClip.Get()) {
        mNextClip = tw::Ref<tw::AudioClip>(desired);
        mNextClipStartTime = now;
        mFadeIn = true;
    }
}

void GameAudioManager::UpdateCurrentClip() {
    tw::AudioClip* next = mNextClip.Get();
    if (next == nullptr)
        return;
    AudioSourceComponent* source = mAudioSource.Get();
    if (source == nullptr) {
        // Dropping the request matters: a clip left pending would block every later check in
        // UpdateNextClip.
        mNextClip = {};
        return;
    }
    const float now = tw::Time::GameTime();
    // A fade of no length would divide 0 by 0: it switches at once instead.
    const float t = FadeTimeLength > 0.0f
                        ? tw::Mathf::Clamp01((now - mNextClipStartTime) / FadeTimeLength)
                        : 1.0f;
    source->SetVolume(FadeCurve.Evaluate(t) * Volume);
    // With a fade of 1 second begun at 10.0, the clip changes on the first frame at or after 10.5.
    // The early return leaves mNextClip set, so later frames still raise the volume through the
    // second half. When one frame jumps straight to the end, the switch happens here and the next
    // frame finishes the fade.
    if (t >= 0.5f && !source->IsPlayingClip(next)) {
        source->SetClip(next);
        source->Play();
        mCurrentClip = mNextClip;
        return;
    }
    if (t >= 1.0f) {
        mNextClip = {};
        mFadeIn = false;
    }
}

}  // namespace Game::Tidewend
