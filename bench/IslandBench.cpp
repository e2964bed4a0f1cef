#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "game/islandgen/Island.h"
#include "game/islandgen/IslandGenRegistration.h"
#include "game/islandgen/IslandGeneratorSetting.h"

namespace {

using Skerrow::WorldGenerator::Island;
using Skerrow::WorldGenerator::IslandGeneratorSetting;

// The grassland island's ground at the largest size it is drawn at.
void Grassland300(IslandGeneratorSetting& setting) {
    setting.SetName("Grassland");
    setting.HightMap.Scale = 70.0f;
    setting.HightMap.Octaves = 3;
    setting.HightMap.Persistence = 0.5f;
    setting.HightMap.Lacunarity = 2.0f;
    setting.HightMap.HightOffset = 6.0f;
    setting.HightMap.HightScale = 5.0f;
    setting.Mesh.Radius = 0.6f;
    setting.Mesh.RadiusOutsideHight = -4.0f;
    setting.Mesh.HightMin = -6.0f;
    setting.Mesh.HightMax = 14.0f;
    setting.MeshDensity = 8;
    setting.ColliderDensity = 6;
    setting.HightMapHalfSize = true;
    IslandGeneratorSetting::Style style;
    style.Size = 300;
    style.SizeOffsetMin = 0;
    style.SizeOffsetMax = 0;
    setting.Styles.push_back(style);
}

// Goal: a whole island of size 300 (height map, collider and ground, no scattering) under
// 30 ms on one thread.
void BM_IslandGenerateSize300(benchmark::State& state) {
    tw::LogCapture quiet;
    Game::Tidewend::RegisterIslandGenTypes();
    {
        tw::Application app(tw::AppOptions{}, std::make_shared<tw::ManualTimeSource>());
        IslandGeneratorSetting setting;
        Grassland300(setting);
        tw::GameObject* ground = tw::GameObject::CreateTemplate("IslandGround");
        ground->AddComponent<tw::MeshFilter>();
        ground->AddComponent<tw::MeshRenderer>();
        uint32_t seed = 1;
        for (auto _ : state) {
            // A fresh island each time, as every island placed in the world is.
            state.PauseTiming();
            auto* island = tw::GameObject::Create("Island")->AddComponent<Island>();
            island->LODPrefab = tw::Ref<tw::GameObject>(ground);
            state.ResumeTiming();
            island->DoGenerator(&setting, seed++, false);
            benchmark::DoNotOptimize(island->Size());
            state.PauseTiming();
            tw::Object::DestroyImmediate(island->GetGameObject());
            state.ResumeTiming();
        }
    }
    tw::RenderAssets::Clear();
}
BENCHMARK(BM_IslandGenerateSize300)->Unit(benchmark::kMillisecond);

}  // namespace
