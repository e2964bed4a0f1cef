#include "app/WeatherState.h"

#include "engine/app/StateDump.h"
#include "game/world/MWorld.h"
#include "game/world/WeatherControlV1.h"

namespace Game::Tidewend {

tw::JsonValue WeatherState::Collect() {
    // The module as it is: a dump never makes one.
    const MWorld* world = MWorld::GInstance.Get();
    const WeatherControlV1* weather = world != nullptr ? world->GetWeatherControl() : nullptr;
    if (weather == nullptr)
        return {};
    return weather->DumpState();
}

void WeatherState::Register() {
    tw::StateDump::Register(kSection, &WeatherState::Collect);
}

}  // namespace Game::Tidewend
