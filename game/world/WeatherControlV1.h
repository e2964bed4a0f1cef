#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/serialize/JsonValue.h"
#include "game/data/WeatherSettingV1.h"

namespace tw {
class GameObject;
}

namespace Game::Tidewend {

class CharacterPlayer;
class WorldControl;

// Rain, fog and waves, each by a weighted draw held for a while; owned and stepped by
// the world module, which hands it the player and the world controller as they
// register. All timers run on game time; nothing of it is saved.
class WeatherControlV1 {
  public:
    explicit WeatherControlV1(std::shared_ptr<WeatherSettingV1> rSetting);

    void OnPlayerSpawn(CharacterPlayer* rPlayer);
    void OnWorldControlSpawn(WorldControl* rWorldControl);
    bool ActiveRain() const { return mActiveRain; }
    // Rain, fog, then waves; nothing while the setting, the world controller or the
    // player is missing.
    void Update();

    // Dry: a decision every RainSpaceTime; raining: stops after RainKeepTime. The rain
    // object is held at world height -6, also in the frame the rain stops.
    void UpdateRain();
    // Nothing without a rain template; 49 of 100 draws start rain.
    void DoRainActive();
    void DoRainDeactive();
    // The cached rain object, else the player's child "Rain", else a new one under the
    // player; null without a player or a template.
    tw::GameObject* RecvRainTransform();
    void UpdateFog();
    void UpdateSeaWave();

    CharacterPlayer* Player() const { return mPlayer.Get(); }
    WorldControl* World() const { return mWorldControl.Get(); }
    const WeatherSettingV1* Setting() const { return mSetting.get(); }
    // The eased-towards targets; none before the first choice.
    std::optional<float> FogTarget() const;
    std::optional<float> SeaWaveTarget() const;
    // Rain, fog density, wave height and their targets, for the state dump.
    tw::JsonValue DumpState() const;

  private:
    bool mActiveRain = false;
    float mLastUpdateRainTime = 0.0f;
    std::optional<WeatherSettingV1::Fog> mCurrentFog;
    float mCurrentFogDensity = 0.0f;
    float mLastUpdateFogTime = 0.0f;
    std::optional<WeatherSettingV1::SeaWave> mCurrentSeaWave;
    float mCurrentSeaWaveHight = 0.0f;
    float mLastUpdateSeaWaveTime = 0.0f;
    float mLastUpdateSeaWaveMaterialTime = 0.0f;
    tw::Ref<CharacterPlayer> mPlayer;
    tw::Ref<tw::GameObject> mPlayerRain;
    tw::Ref<WorldControl> mWorldControl;
    std::shared_ptr<WeatherSettingV1> mSetting;
    // Each empty array is reported once, not every frame.
    uint32_t mWarnedEmpty = 0;
};

}  // namespace Game::Tidewend
