/*
 * Measures one game frame of weather and shark manager work inside a headless application. The
 * setup builds settings, a player, a world with water and an island, then hands them to the module
 * that owns both controllers. A warm-up loop runs until rain has started, so the timed loop
 * measures the raining state and not the wait for it. Time comes from a manual clock that moves
 * 1/60 s per pass, and the process-wide instances and hooks set here are put back before the
 * function returns.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/WaterSurface.h"
#include "engine/serialize/ComponentCopy.h"
#include "game/characters/CharacterPlayer.h"
#include "game/data/GameSetting.h"
#include "game/data/SharkSetting.h"
#include "game/data/WeatherSettingV1.h"
#include "game/world/IslandPrefab.h"
#include "game/world/MWorld.h"
#include "game/world/SharkManager.h"
#include "game/world/WeatherControlV1.h"
#include "game/world/WorldControl.h"
#include "game/world/WorldRegistration.h"

namespace {

using namespace Game::Tidewend;

// Goal: the weather's and the shark manager's frame together under 5 us on one core. The
// weather has everything at work: rain falling (its object placed every frame), fog and
// waves easing, the water's material refreshed on its tick and the island's calm check,
// the player 150 m from a 120 m island; the shark manager waits for its next ship attack.
void BM_WeatherAndSharkManagerFrame(benchmark::State& state) {
    // The types and the copy hooks are in place before the application and the first objects
    // exist. The hooks found here are kept in previous, because they are shared by the whole
    // process and have to be restored at the end.
    RegisterWorldTypes();
    tw::LogCapture quiet;
    const tw::ComponentCopyHooks previous = tw::InstalledComponentCopyHooks();
    tw::InstallFieldCopyHooks();
    auto clock = std::make_shared<tw::ManualTimeSource>();
    tw::AppOptions options;
    options.headless = true;
    auto app = std::make_unique<tw::Application>(options, clock);
    // A fixed seed makes the draws repeat from run to run, so the rain decisions in the warm-up do
    // too.
    tw::Random::InitState(11u);
    auto setting = std::make_unique<GameSetting>();
    GameSetting::GInstance = tw::Ref<GameSetting>(setting.get());
    auto weather = std::make_shared<WeatherSettingV1>();
    weather->RainPrefab = tw::Ref<tw::GameObject>(tw::GameObject::CreateTemplate("BenchRain"));
    weather->RainSpaceTime = 0.0f;
    // So long a keep time lets the rain that starts in the warm-up last through the timed loop.
    weather->RainKeepTime = 1.0e9f;
    weather->SeaWaveHightArray = {WeatherSettingV1::SeaWave{}, WeatherSettingV1::SeaWave{}};
    weather->SeaWaveHightArray[1].HightMin = 0.5f;
    weather->SeaWaveHightArray[1].HightMax = 1.0f;
    weather->SeaWaveKeepTime = 2.0f;
    weather->SeaWaveLerpSpeed = 0.2f;
    weather->InSeaFogArray = {WeatherSettingV1::Fog{}, WeatherSettingV1::Fog{}};
    weather->InIslandFogArray = weather->InSeaFogArray;
    weather->FogKeepTime = 3.0f;
    weather->FogLerpSpeed = 0.2f;

    auto* player = tw::GameObject::Create("Player")->AddComponent<CharacterPlayer>();
    auto* control = tw::GameObject::Create("World")->AddComponent<WorldControl>();
    auto* water = tw::GameObject::Create("Sea")->AddComponent<tw::WaterSurface>();
    control->Grid.Water = tw::Ref<tw::WaterSurface>(water);
    tw::GameObject* islandObject = tw::GameObject::Create("Island");
    islandObject->GetTransform()->SetPosition({150.0f, 0.0f, 0.0f});
    auto* island = islandObject->AddComponent<IslandPrefab>();
    island->SetGeneratedSize(120);
    control->SetIsland(island);

    setting->Weather = weather;
    setting->Shark = std::make_shared<SharkSetting>();
    setting->Shark->AttackBuildingRange = tw::Vector2(1.0e9f, 1.0e9f);
    auto module = std::make_unique<MWorld>();
    MWorld::GInstance = tw::Ref<MWorld>(module.get());
    module->Initialize();
    module->CPlayer = tw::Ref<CharacterPlayer>(player);
    module->CWorld = tw::Ref<WorldControl>(control);
    WeatherControlV1& control1 = *module->GetWeatherControl();
    SharkManager& sharks = *module->GetSharkManager();
    control1.OnPlayerSpawn(player);
    control1.OnWorldControlSpawn(control);
    // Until it rains: each decision is a coin toss.
    for (int i = 0; i < 100 && !control1.ActiveRain(); ++i) {
        clock->Advance(1.0 / 60.0);
        tw::Time::BeginFrame();
        control1.Update();
    }
    // The clock step and BeginFrame are timed along with the two updates; both updates see the
    // same frame time.
    for (auto _ : state) {
        clock->Advance(1.0 / 60.0);
        tw::Time::BeginFrame();
        sharks.Update();
        control1.Update();
    }
    // Shows in the report whether the run measured what it meant to: raining reads 0 if the 100
    // warm-up frames brought no rain.
    state.counters["raining"] = control1.ActiveRain() ? 1.0 : 0.0;
    state.counters["shark"] = sharks.Shark() != nullptr ? 1.0 : 0.0;
    // Each global reference is cleared before its object goes, the module before the application,
    // and the hooks go back last.
    MWorld::GInstance = {};
    module.reset();
    GameSetting::GInstance = {};
    app.reset();
    tw::InstallComponentCopyHooks(previous);
}
BENCHMARK(BM_WeatherAndSharkManagerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
