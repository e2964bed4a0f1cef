/*
 * Registers the shark and weather settings with the reflection system, binding text names to
 * members. It is a separate entry point that RegisterWorldTypes does not call, so start-up code
 * has to run both.
 */
#include "game/world/WorldSettingRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "game/data/SharkSetting.h"
#include "game/data/WeatherSettingV1.h"

namespace Game::Tidewend {

void RegisterWorldSettingTypes() {
    tw::Class<SharkSetting>("Game.Tidewend.SharkSetting")
        .Field("AttackBuildingRange", &SharkSetting::AttackBuildingRange)
        .Field("AttackPlayerSleepTime", &SharkSetting::AttackPlayerSleepTime)
        .Field("MonsterId", &SharkSetting::MonsterId);

    using SeaWave = WeatherSettingV1::SeaWave;
    using Fog = WeatherSettingV1::Fog;
    // The plus sign joins outer and nested type names, as .NET reflection writes them. The alias
    // shortens only the C++ side; the text needs the full name.
    tw::Class<SeaWave>("Game.Tidewend.WeatherSettingV1+SeaWave")
        .Field("Probability", &SeaWave::Probability)
        .Field("HightMin", &SeaWave::HightMin)
        .Field("HightMax", &SeaWave::HightMax);
    tw::Class<Fog>("Game.Tidewend.WeatherSettingV1+Fog")
        .Field("Probability", &Fog::Probability)
        .Field("DensityMin", &Fog::DensityMin)
        .Field("DensityMax", &Fog::DensityMax);
    // Comes after its two nested types. The spelling "Hight" is the same in text and member, and
    // correcting the text alone would change the name by which stored data finds the field.
    tw::Class<WeatherSettingV1>("Game.Tidewend.WeatherSettingV1")
        .Field("RainPrefab", &WeatherSettingV1::RainPrefab)
        .Field("RainSpaceTime", &WeatherSettingV1::RainSpaceTime)
        .Field("RainKeepTime", &WeatherSettingV1::RainKeepTime)
        .Field("SeaWaveHightArray", &WeatherSettingV1::SeaWaveHightArray)
        .Field("SeaWaveKeepTime", &WeatherSettingV1::SeaWaveKeepTime)
        .Field("SeaWaveSafeEdge", &WeatherSettingV1::SeaWaveSafeEdge)
        .Field("SeaWaveLerpSpeed", &WeatherSettingV1::SeaWaveLerpSpeed)
        .Field("InIslandFogArray", &WeatherSettingV1::InIslandFogArray)
        .Field("InSeaFogArray", &WeatherSettingV1::InSeaFogArray)
        .Field("FogKeepTime", &WeatherSettingV1::FogKeepTime)
        .Field("FogLerpSpeed", &WeatherSettingV1::FogLerpSpeed)
        .Field("FogNormalDensity", &WeatherSettingV1::FogNormalDensity);
}

}  // namespace Game::Tidewend
