#include "app/GameStartup.h"

#include "engine/app/Application.h"
#include "engine/app/FrameStep.h"
#include "engine/core/AppOptions.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderRegistration.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ResourcesRegistration.h"
#include "engine/serialize/ComponentCopy.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "framework/core/Module.h"
#include "game/ads/AdsRegistration.h"
#include "game/building/BuildingRegistration.h"
#include "game/data/DataRegistration.h"
#include "game/hub/HubRegistration.h"
#include "game/inventory/InventoryRegistration.h"
#include "game/islandgen/IslandGenRegistration.h"
#include "game/objects/ObjectsRegistration.h"
#include "game/perks/PerksRegistration.h"
#include "game/player/PlayerRegistration.h"
#include "game/sound/SoundRegistration.h"
#include "game/stats/StatsRegistration.h"
#include "game/world/WorldRegistration.h"
#include "game/world/WorldSettingRegistration.h"

namespace Game::Tidewend {

void RegisterAllTypes() {
    tw::RegisterSceneTypes();
    tw::RegisterResourceTypes();
    tw::RegisterRenderTypes();
    Skerrow::RegisterFrameworkCoreTypes();
    Skerrow::RegisterFrameworkSceneTypes();
    // Each game folder registers what it builds on first, so this order is only the
    // reading order; the sound entries come before the settings that hold them.
    RegisterGameEventTypes();
    RegisterSoundTypes();
    RegisterCombatTypes();
    RegisterItemTypes();
    RegisterWorldSettingTypes();
    RegisterGameSettingTypes();
    RegisterWorldObjectTypes();
    RegisterIslandGenTypes();
    RegisterBuildingTypes();
    RegisterWorldTypes();
    RegisterPlayerTypes();
    RegisterProgressTypes();
    RegisterAdTypes();
}

void StartUp(tw::Application& app) {
    RegisterAllTypes();
    tw::InstallFieldCopyHooks();

    const std::string& dataDir = tw::AppOptions::Current().dataDir;
    if (!dataDir.empty())
        tw::DataFolder::SetOverride(dataDir);
    tw::PlayerPrefs::OpenDefault();

    // Loads finish at the start of a frame, so their waiting routines resume within it.
    app.AddStepCallback(tw::FrameStep::Input, [] { tw::Resources::ProcessPending(); });
    // Keeps the last second of play: changes not yet written are written at a normal quit.
    app.AddQuitCallback([] { Skerrow::Module::FlushOnQuit(); });
}

}  // namespace Game::Tidewend
