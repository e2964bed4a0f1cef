/*
 * Sets up what a building benchmark needs in its constructor and takes it down again in its
 * destructor. The settings and the pool are owned here but are also reachable through global
 * instances, which the game code reads. Those instances and the copy hooks are shared by the whole
 * process, so two of these must not overlap.
 */
#pragma once

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/serialize/ComponentCopy.h"
#include "game/GameRegistration.h"
#include "game/building/GameBuildingManager.h"
#include "game/data/DataItemBuilding.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend::Bench {

inline constexpr int32_t kFloorItem = 40001;

// A headless engine on a manual clock with the settings, the building table, the code-built
// templates in a pool and a building manager, not started, at the origin.
class Shipyard {
  public:
    Shipyard() {
        RegisterGameTypes();
        // Saved before the field copy hooks replace them, so that the destructor can put them
        // back.
        mPreviousHooks = tw::InstalledComponentCopyHooks();
        tw::InstallFieldCopyHooks();
        tw::AppOptions options;
        options.headless = true;
        app = std::make_unique<tw::Application>(options, clock);
        setting = std::make_unique<GameSetting>();
        setting->DataTable = std::make_shared<GameData>();
        // The row ties the item id to the name of its template, which is how a saved floor piece
        // finds its prefab.
        setting->DataTable->BuildingTable.push_back(
            DataItemBuilding{kFloorItem, "floor", "Building_Floor"});
        GameSetting::GInstance = tw::Ref<GameSetting>(setting.get());
        map = std::make_unique<PrefabMap>();
        map->Initialize();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        manager = tw::GameObject::Create("BuildingRoot")->AddComponent<GameBuildingManager>();
    }
    // The global instances go first, as they refer to members about to be destroyed. The
    // application is reset while the settings and the pool are still alive, and the previous hooks
    // return last.
    virtual ~Shipyard() {
        PrefabMap::GInstance = {};
        GameSetting::GInstance = {};
        TemplateLibrary::ClearBuilt();
        app.reset();
        tw::InstallComponentCopyHooks(mPreviousHooks);
    }

    // Declared first, so it is built before the application and destroyed after it, and covers the
    // engine's whole life.
    tw::LogCapture quiet;
    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    std::unique_ptr<GameSetting> setting;
    std::unique_ptr<PrefabMap> map;
    // Not owned: it belongs to its game object, so it must not be used once the application is
    // gone.
    GameBuildingManager* manager = nullptr;

  private:
    tw::ComponentCopyHooks mPreviousHooks;
};

}  // namespace Game::Tidewend::Bench
