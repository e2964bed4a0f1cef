/*
 * Plays the event hub's effect requests on a single voice. Start puts two members of this object
 * into the hub's slots, and OnDestroy empties them so that the hub doesn't call a destroyed
 * object. A request without a position asks GetAudioSource for the voice, which exists only while
 * SfxAudioSource is set.
 */
#include "game/sound/GameSfxManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/hub/GameEvent.h"

namespace Game::Tidewend {

GameSfxManager::GameSfxManager() = default;
GameSfxManager::~GameSfxManager() = default;

void GameSfxManager::Start() {
    GameEvent* events = GameEvent::Instance();
    if (events == nullptr)
        return;
    events->ImplDoPlaySfx =
        Skerrow::Delegate<void(tw::AudioClip*)>(this, &GameSfxManager::ImplDoPlaySfx);
    events->ImplDoPlaySfxAtPoint = Skerrow::Delegate<void(tw::AudioClip*, const tw::Vector3&)>(
        this, &GameSfxManager::ImplDoPlaySfxAtPoint);
}

void GameSfxManager::OnDestroy() {
    // A hub that was never loaded holds nothing to clear; loading it now would be wasted.
    GameEvent* events = GameEvent::GInstance.Get();
    if (events == nullptr)
        return;
    events->ImplDoPlaySfx = nullptr;
    events->ImplDoPlaySfxAtPoint = nullptr;
}

tw::AudioSource* GameSfxManager::GetAudioSource() {
    if (!SfxAudioSource)
        return nullptr;
    // Made at the first request and kept, so each later sound reuses the same voice.
    if (!mSource)
        mSource = std::make_unique<tw::AudioSource>();
    return mSource.get();
}

void GameSfxManager::ImplDoPlaySfx(tw::AudioClip* rClip) {
    tw::AudioSource* source = GetAudioSource();
    if (source == nullptr)
        return;
    // Read again for every sound, so a changed Volume takes effect at the next play.
    source->SetVolume(SfxAudioSource->Volume);
    source->SetClip(tw::Ref<tw::AudioClip>(rClip));
    source->Play();
}

void GameSfxManager::ImplDoPlaySfxAtPoint(tw::AudioClip*, const tw::Vector3&) {}

}  // namespace Game::Tidewend
