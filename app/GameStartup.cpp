#include "app/GameStartup.h"

#include "engine/anim/AnimRegistration.h"
#include "engine/app/Application.h"
#include "engine/app/FrameStep.h"
#include "engine/core/AppOptions.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavRegistration.h"
#include "engine/net/Http.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderRegistration.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ResourcesRegistration.h"
#include "engine/serialize/ComponentCopy.h"
#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/UIRegistration.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "framework/core/Module.h"
#include "framework/core/SingletonSetting.h"
#include "game/GameRegistration.h"
#include "game/data/GameSetting.h"
#include "game/debug/DebuggerSetting.h"
#include "game/hub/GameEvent.h"
#include "game/sound/AudioClipLibrary.h"
#include "game/ui/IconSprites.h"
#include "launcher/LauncherRegistration.h"

namespace Game::Tidewend {

void RegisterAllTypes() {
    tw::RegisterSceneTypes();
    tw::RegisterResourceTypes();
    tw::RegisterRenderTypes();
    tw::RegisterNavTypes();
    tw::RegisterAnimTypes();
    tw::RegisterUiTypes();
    Skerrow::RegisterFrameworkCoreTypes();
    Skerrow::RegisterFrameworkSceneTypes();
    RegisterGameTypes();
    RegisterLauncherTypes();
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
    // Navigation tiles built in the background join the mesh at the start of a frame.
    app.AddStepCallback(tw::FrameStep::Input, [] { tw::NavMesh::ProcessPending(); });
    // HTTP replies complete just before the routines resume; pending ones end at quit.
    tw::Http::AttachTo(app);
    // Keeps the last second of play: changes not yet written are written at a normal quit.
    app.AddQuitCallback([] { Skerrow::Module::FlushOnQuit(); });
    // A settings asset that gives nothing reads as absent without a word; say it once here.
    Skerrow::SingletonSetting::ReportMissingAssets("Game.Tidewend.");
    LoadSettingsAhead();
}

void LoadSettingsAhead() {
    GameEvent::Instance();
    DebuggerSetting::Instance();
    // Reads the data tables and sets them up.
    if (GameSetting* setting = GameSetting::Instance())
        AudioClipLibrary::PrepareEntriesIn(setting->Sfx);
    // The interface's sprites and the tables' icons are drawn once, before any widget asks.
    tw::RegisterBuiltinSprites();
    if (GameSetting* setting = GameSetting::Instance(); setting && setting->DataTable)
        RegisterIconSprites(*setting->DataTable, *setting);
}

}  // namespace Game::Tidewend
