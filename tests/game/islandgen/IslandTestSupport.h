#pragma once

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Random.h"
#include "engine/render/RenderAssets.h"
#include "game/islandgen/Island.h"
#include "game/islandgen/IslandGenRegistration.h"
#include "game/islandgen/IslandGeneratorSetting.h"
#include "game/islandgen/PrefabSpawnNum/Fixed.h"

namespace Skerrow::WorldGenerator::testing {

// An application with the island types registered, an island object and a setting whose
// ground is flat at height 2 over a square of side 100.
class IslandTest : public ::testing::Test {
  public:
    void SetUp() override {
        Game::Tidewend::RegisterIslandGenTypes();
        app = std::make_unique<tw::Application>(tw::AppOptions{}, clock);
        tw::Random::InitState(7);
        island = tw::GameObject::Create("Island")->AddComponent<Island>();
        setting.SetName("Flat");
        setting.HightMap.HightOffset = 2.0f;
        setting.HightMap.HightScale = 10.0f;
        setting.Mesh.Radius = 1.0f;
        setting.Mesh.RadiusOutsideHight = 2.0f;
        setting.MeshDensity = 4;
        setting.ColliderDensity = 4;
        IslandGeneratorSetting::Style style;
        style.Size = 100;
        style.SizeOffsetMin = 0;
        style.SizeOffsetMax = 0;
        setting.Styles.push_back(style);
        tree = tw::GameObject::CreateTemplate("Tree");
    }
    void TearDown() override {
        app.reset();
        tw::RenderAssets::Clear();
    }

    // An entry of the template with a fixed count.
    PrefabSpawn Entry(int num) const {
        PrefabSpawn spawn;
        spawn.Probability = 10;
        spawn.Prefab = tw::Ref<tw::GameObject>(tree);
        auto fixed = std::make_shared<PrefabSpawnNum::Fixed>();
        fixed->Num = num;
        spawn.SpawnNum = fixed;
        return spawn;
    }
    // The direct child of the island of that name, or null.
    tw::GameObject* Child(std::string_view name) const {
        tw::Transform* t = island->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i) {
            if (t->GetChild(i)->GetGameObject()->GetName() == name)
                return t->GetChild(i)->GetGameObject();
        }
        return nullptr;
    }

    tw::LogCapture log;
    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    Island* island = nullptr;
    IslandGeneratorSetting setting;
    tw::GameObject* tree = nullptr;
};

}  // namespace Skerrow::WorldGenerator::testing
