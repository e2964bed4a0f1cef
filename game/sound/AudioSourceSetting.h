#pragma once

namespace Game::Tidewend {

// An authored audio source of a scene component: the voice the component plays on.
// A component without one has nothing to play on.
class AudioSourceSetting {
  public:
    // 0 to 1; other values are clamped when the voice is set.
    float Volume = 1.0f;
};

}  // namespace Game::Tidewend
