#include "game/world/WeatherControlV1.h"

#include "engine/core/GameObject.h"
#include "game/characters/CharacterPlayer.h"
#include "game/world/WorldControl.h"

namespace Game::Tidewend {

WeatherControlV1::WeatherControlV1(std::shared_ptr<WeatherSettingV1> rSetting)
    : mSetting(std::move(rSetting)) {}

void WeatherControlV1::OnPlayerSpawn(CharacterPlayer* rPlayer) {
    mPlayer = tw::Ref<CharacterPlayer>(rPlayer);
}

void WeatherControlV1::OnWorldControlSpawn(WorldControl* rWorldControl) {
    mWorldControl = tw::Ref<WorldControl>(rWorldControl);
}

}  // namespace Game::Tidewend
