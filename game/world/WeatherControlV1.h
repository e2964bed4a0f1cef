#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "game/data/WeatherSettingV1.h"

namespace tw {
class GameObject;
}

namespace Game::Tidewend {

class CharacterPlayer;
class WorldControl;

// Rain, fog and waves, each by a weighted draw held for a while; owned and stepped by
// the world module, which hands it the player and the world controller as they
// register. The rain, fog and wave steps come with the island life.
class WeatherControlV1 {
  public:
    explicit WeatherControlV1(std::shared_ptr<WeatherSettingV1> rSetting);

    void OnPlayerSpawn(CharacterPlayer* rPlayer);
    void OnWorldControlSpawn(WorldControl* rWorldControl);
    bool ActiveRain() const { return mActiveRain; }
    // The per-frame step: nothing is stepped yet.
    void Update() {}

    CharacterPlayer* Player() const { return mPlayer.Get(); }
    WorldControl* World() const { return mWorldControl.Get(); }
    const WeatherSettingV1* Setting() const { return mSetting.get(); }

  private:
    bool mActiveRain = false;
    float mLastUpdateRainTime = 0.0f;
    WeatherSettingV1::Fog mCurrentFog;
    float mCurrentFogDensity = 0.0f;
    float mLastUpdateFogTime = 0.0f;
    WeatherSettingV1::SeaWave mCurrentSeaWave;
    float mCurrentSeaWaveHight = 0.0f;
    float mLastUpdateSeaWaveTime = 0.0f;
    float mLastUpdateSeaWaveMaterialTime = 0.0f;
    tw::Ref<CharacterPlayer> mPlayer;
    tw::Ref<tw::GameObject> mPlayerRain;
    tw::Ref<WorldControl> mWorldControl;
    std::shared_ptr<WeatherSettingV1> mSetting;
};

}  // namespace Game::Tidewend
