#include "game/sound/AudioSourceComponent.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace Game::Tidewend {

AudioSourceComponent::AudioSourceComponent() = default;
AudioSourceComponent::~AudioSourceComponent() = default;

tw::AudioSource& AudioSourceComponent::Voice() {
    if (!mVoice)
        mVoice = std::make_unique<tw::AudioSource>();
    return *mVoice;
}

void AudioSourceComponent::Apply() {
    tw::AudioSource& voice = Voice();
    voice.SetLoop(Loop);
    voice.SetVolume(Volume);
    voice.SetClip(Clip);
}

tw::AudioClip* AudioSourceComponent::GetClip() const {
    return Clip.Get();
}

void AudioSourceComponent::SetClip(tw::AudioClip* rClip) {
    Clip = tw::Ref<tw::AudioClip>(rClip);
    Voice().SetClip(Clip);
}

void AudioSourceComponent::SetVolume(float fVolume) {
    Volume = fVolume;
    Voice().SetVolume(fVolume);
}

void AudioSourceComponent::Play() {
    Apply();
    if (IsEnabled() && GetGameObject()->ActiveInHierarchy()) {
        Voice().Play();
        return;
    }
    Voice().Stop();
    mResume = true;
}

bool AudioSourceComponent::IsPlaying() const {
    return mVoice && mVoice->IsPlaying();
}

bool AudioSourceComponent::IsPlayingClip(const tw::AudioClip* rClip) const {
    // Held silent while disabled, it still counts as this clip's voice.
    return mVoice &&
           (mVoice->IsPlayingClip(rClip) || (mResume && rClip != nullptr && Clip.Get() == rClip));
}

// At start rather than at the first enable, so that fields set after the component was
// added are in.
void AudioSourceComponent::Start() {
    if (PlayOnAwake && Clip && !mResume) {
        Apply();
        Voice().Play();
    }
}

void AudioSourceComponent::OnEnable() {
    if (!mResume)
        return;
    mResume = false;
    tw::AudioSource& voice = Voice();
    // Paused in the middle goes on from there; a play asked for while disabled starts now.
    if (voice.GetTime() > 0.0f)
        voice.UnPause();
    else
        voice.Play();
}

void AudioSourceComponent::OnDisable() {
    if (!mVoice || !mVoice->IsPlaying())
        return;
    mVoice->Pause();
    mResume = true;
}

}  // namespace Game::Tidewend
