#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class AudioClip;

namespace detail {
struct AudioVoice;
}

// A voice of the sound service that plays one clip at a time: volume, looping, clip
// switching, playing from the start. Owned by whoever plays through it (a scene component
// later); move-only. Not spatial by default: it sounds at the listener, as music does.
class AudioSource {
  public:
    AudioSource();
    ~AudioSource();
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // A different clip stops what is playing; the same clip changes nothing.
    void SetClip(Ref<AudioClip> clip);
    // Null when unset or destroyed.
    AudioClip* GetClip() const;

    void SetVolume(float volume);
    float GetVolume() const;
    void SetLoop(bool loop);
    bool GetLoop() const;
    void SetSpatial(bool spatial);
    bool GetSpatial() const;
    void SetPosition(Vector3 position);
    Vector3 GetPosition() const;

    // From the start, also when already playing; nothing without a clip.
    void Play();
    void Stop();
    void Pause();
    void UnPause();

    // False while paused, after the clip's end and once the clip was destroyed. True while
    // the clip's samples are still being made: it sounds once they are.
    bool IsPlaying() const;
    bool IsPlayingClip(const AudioClip* clip) const;
    // Seconds into the clip.
    float GetTime() const;

    // A one-shot of the running service.
    static void PlayClipAtPoint(Ref<AudioClip> clip, Vector3 position, float volume = 1.0f);

  private:
    // Joins the running service when not (or no longer) part of one.
    detail::AudioVoice& Voice();
    void Detach();

    std::shared_ptr<detail::AudioVoice> mVoice;
};

}  // namespace tw
