#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/WaterSurface.h"
#include "engine/serialize/ComponentCopy.h"
#include "game/data/FloatingSetting.h"
#include "game/data/GameSetting.h"
#include "game/data/WorldChunkSetting.h"
#include "game/objects/WorldChunkPrefab.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "game/world/WorldChunkGrid.h"
#include "game/world/WorldRegistration.h"

namespace Game::Tidewend::Testing {

// The chunk grid under a world root at the origin, with the code-built chunk and one
// floating kind (a crate of no items) in a fresh template pool, on a manual clock with a
// fixed seed. Chunks hold 30 objects unless a test changes the floating setting.
class ChunkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterWorldTypes();
        mPreviousCopyHooks = tw::InstalledComponentCopyHooks();
        tw::InstallFieldCopyHooks();
        app = std::make_unique<tw::Application>(tw::AppOptions{}, clock);
        tw::Random::InitState(20261228u);
        setting = std::make_unique<GameSetting>();
        setting->WorldChunk = std::make_shared<WorldChunkSetting>();
        setting->Floating = std::make_shared<FloatingSetting>();
        setting->Floating->MinCount = 30;
        setting->Floating->MaxCount = 31;
        setting->Floating->MinDistance = 4.0f;
        setting->Floating->MaxDistance = 20.0f;
        GameSetting::GInstance = tw::Ref<GameSetting>(setting.get());
        map = std::make_unique<PrefabMap>();
        FloatingPrefabData crate;
        crate.Probability = 1;
        crate.PrefabName = "Floating_Crate";
        crate.GeneratorItemMinCount = 0;
        crate.GeneratorItemMaxCount = 1;
        map->FloatingPrefabs.push_back(crate);
        map->Initialize();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        root = tw::GameObject::Create("World")->GetTransform();
        water = tw::GameObject::Create("Sea")->AddComponent<tw::WaterSurface>();
        grid = std::make_unique<WorldChunkGrid>();
        grid->Water = water;
    }
    void TearDown() override {
        grid.reset();
        PrefabMap::GInstance = {};
        GameSetting::GInstance = {};
        TemplateLibrary::ClearBuilt();
        app.reset();
        map.reset();
        setting.reset();
        tw::InstallComponentCopyHooks(mPreviousCopyHooks);
    }

    // Game time moves on by fSeconds, then the grid takes one step at the ship's place.
    void Step(double fSeconds, const tw::Vector3& rShip) {
        clock->Advance(fSeconds);
        tw::Time::BeginFrame();
        grid->RefreshAllChunk(root, rShip);
    }
    Skerrow::GOPool* FloatingPool() const { return map->FindPool("Floating_Crate"); }

    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    std::unique_ptr<GameSetting> setting;
    std::unique_ptr<PrefabMap> map;
    std::unique_ptr<WorldChunkGrid> grid;
    tw::Transform* root = nullptr;
    tw::WaterSurface* water = nullptr;
    tw::ComponentCopyHooks mPreviousCopyHooks;
};

}  // namespace Game::Tidewend::Testing
