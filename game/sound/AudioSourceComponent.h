#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace tw {
class AudioClip;
class AudioSource;
}  // namespace tw

namespace Game::Tidewend {

// A scene object's voice: the clip it holds, its volume and looping. While the component
// is disabled (or its object inactive) it is silent; what it played, or was asked to play
// meanwhile, goes on once it is enabled again.
class AudioSourceComponent : public tw::Behaviour {
  public:
    tw::Ref<tw::AudioClip> Clip;
    float Volume = 1.0f;
    bool Loop = true;
    // Plays Clip when the component starts.
    bool PlayOnAwake = true;

    AudioSourceComponent();
    ~AudioSourceComponent() override;

    tw::AudioClip* GetClip() const;
    // A different clip stops what is playing.
    void SetClip(tw::AudioClip* rClip);
    void SetVolume(float fVolume);
    float GetVolume() const { return Volume; }
    // From the start; while disabled it starts when enabled again.
    void Play();
    // False while disabled.
    bool IsPlaying() const;
    // Also true for the clip held silent while disabled.
    bool IsPlayingClip(const tw::AudioClip* rClip) const;
    // The voice itself, made on first use.
    tw::AudioSource& Voice();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Apply();

    std::unique_ptr<tw::AudioSource> mVoice;
    bool mResume = false;  // sounding when it was disabled, or asked to play since
};

}  // namespace Game::Tidewend
