/*
 * A handle on one voice that it shares with the running AudioSystem. Setters store the value in
 * the voice and then ask the service to apply it, while getters read the voice and fall back to
 * defaults when there is none. If the service goes away the voice stays here with its settings,
 * and the next call that needs a service joins the one running then.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/AudioVoice.h"

namespace tw {

AudioSource::AudioSource() {
    Voice();
}

AudioSource::~AudioSource() {
    Detach();
}

// The other source is left without a voice; its getters return defaults, and its next setter or
// Play makes a new one.
AudioSource::AudioSource(AudioSource&& other) noexcept : mVoice(std::move(other.mVoice)) {}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this != &other) {
        Detach();
        mVoice = std::move(other.mVoice);
    }
    return *this;
}

void AudioSource::Detach() {
    // The system pointer is null once the service has shut down, and then there is nothing to
    // release.
    if (mVoice && mVoice->system != nullptr) {
        mVoice->system->Release(*mVoice);
    }
    mVoice.reset();
}

// On return the voice's system is set, which the callers rely on when they use it unchecked. Clip,
// volume and the other settings survive a change of service.
detail::AudioVoice& AudioSource::Voice() {
    if (!mVoice) {
        mVoice = std::make_shared<detail::AudioVoice>();
    }
    if (mVoice->system == nullptr) {
        AudioSystem::Get().Attach(mVoice);
    }
    return *mVoice;
}

void AudioSource::SetClip(Ref<AudioClip> clip) {
    detail::AudioVoice& voice = Voice();
    if (voice.clip == clip) {
        return;
    }
    // Stops while the old clip is still set, so its sound and its time do not carry over to the
    // new one.
    voice.system->Stop(voice);
    voice.clip = clip;
}

AudioClip* AudioSource::GetClip() const {
    return mVoice ? mVoice->clip.Get() : nullptr;
}

void AudioSource::SetVolume(float volume) {
    detail::AudioVoice& voice = Voice();
    voice.volume = AudioSystem::ValidVolume(volume);
    voice.system->Apply(voice);
}

float AudioSource::GetVolume() const {
    return mVoice ? mVoice->volume : 1.0f;
}

void AudioSource::SetLoop(bool loop) {
    detail::AudioVoice& voice = Voice();
    voice.loop = loop;
    voice.system->Apply(voice);
}

bool AudioSource::GetLoop() const {
    return mVoice && mVoice->loop;
}

void AudioSource::SetSpatial(bool spatial) {
    detail::AudioVoice& voice = Voice();
    voice.spatial = spatial;
    voice.system->Apply(voice);
}

bool AudioSource::GetSpatial() const {
    return mVoice && mVoice->spatial;
}

void AudioSource::SetPosition(Vector3 position) {
    detail::AudioVoice& voice = Voice();
    voice.position = position;
    voice.system->Apply(voice);
}

Vector3 AudioSource::GetPosition() const {
    return mVoice ? mVoice->position : Vector3();
}

void AudioSource::Play() {
    detail::AudioVoice& voice = Voice();
    voice.system->Play(voice);
}

void AudioSource::Stop() {
    detail::AudioVoice& voice = Voice();
    voice.system->Stop(voice);
}

void AudioSource::Pause() {
    detail::AudioVoice& voice = Voice();
    voice.system->Pause(voice);
}

void AudioSource::UnPause() {
    detail::AudioVoice& voice = Voice();
    voice.system->Resume(voice);
}

bool AudioSource::IsPlaying() const {
    // The clip test makes this false as soon as the clip is gone, before the next Update has
    // stopped the voice.
    return mVoice && mVoice->playing && !mVoice->paused && mVoice->clip;
}

bool AudioSource::IsPlayingClip(const AudioClip* clip) const {
    return clip != nullptr && IsPlaying() && mVoice->clip.Get() == clip;
}

float AudioSource::GetTime() const {
    return mVoice ? static_cast<float>(mVoice->time) : 0.0f;
}

void AudioSource::PlayClipAtPoint(Ref<AudioClip> clip, Vector3 position, float volume) {
    AudioSystem::Get().PlayClipAtPoint(clip, position, volume);
}

}  // namespace tw
