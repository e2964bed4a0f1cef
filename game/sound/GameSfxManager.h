#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/sound/AudioSourceSetting.h"

namespace tw {
class AudioClip;
class AudioSource;
}  // namespace tw

namespace Game::Tidewend {

// The plain effects player: serves the hub's two sound slots from the moment it starts
// until it is destroyed, playing each sound on its one audio source, so that a new sound
// cuts off the one still playing. Sounds at a point are not played at all.
class GameSfxManager : public tw::Behaviour {
  public:
    // The audio source it plays on; null: none, nothing sounds.
    std::shared_ptr<AudioSourceSetting> SfxAudioSource;

    GameSfxManager();
    ~GameSfxManager() override;

    void ImplDoPlaySfx(tw::AudioClip* rClip);
    // Does nothing.
    void ImplDoPlaySfxAtPoint(tw::AudioClip* rClip, const tw::Vector3& rPosition);

    // The voice behind SfxAudioSource; null without one.
    tw::AudioSource* GetAudioSource();

  protected:
    // Takes both slots, whatever they held.
    void Start() override;
    // Empties both slots, also when another player took them later.
    void OnDestroy() override;

  private:
    std::unique_ptr<tw::AudioSource> mSource;
};

}  // namespace Game::Tidewend
