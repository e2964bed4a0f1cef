#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/BuildingEditorState.h"
#include "app/EnterScene.h"
#include "app/GameStartup.h"
#include "app/IslandState.h"
#include "app/PackState.h"
#include "app/PlayerState.h"
#include "app/ProgressState.h"
#include "app/SettingsState.h"
#include "app/SharkState.h"
#include "app/ShipBuildingState.h"
#include "app/ShipState.h"
#include "app/StorageState.h"
#include "app/WorldState.h"
#include "engine/app/Application.h"
#include "engine/app/InputScript.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/StateDump.h"
#include "engine/app/WindowHost.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/WidgetLocator.h"
#include "framework/core/Module.h"
#include "game/building/MBuilding.h"
#include "game/player/MPlayer.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/GameGuide.h"
#include "game/world/MWorld.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/framework/core/TempResources.h"

namespace Game::Tidewend {

// The game scene on a copy of the authored assets, its data in a folder of its own; runs
// stop and start again on the same data folder as a player's would.
class GameRunTest : public ::testing::Test {
  protected:
    inline static const std::string kAssets = std::string(TW_SOURCE_DIR) + "/assets/resources";

    void SetUp() override {
        std::filesystem::copy(kAssets, resources.Dir(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        // Seeded, so that a run draws the same world every time.
        options.fixedDt = 0.02;
        options.seed = 1;
        options.dataDir = data.Path().string();
        tw::Input::Reset();
    }
    void TearDown() override {
        Stop();
        tw::DataFolder::SetOverride({});
    }
    // Everything of a run goes but the data folder.
    void Stop() {
        player.reset();
        host.reset();
        app.reset();
        tw::StateDump::Unregister(PlayerState::kSection);
        tw::StateDump::Unregister(WorldState::kSection);
        tw::StateDump::Unregister(ShipState::kSection);
        tw::StateDump::Unregister(ShipBuildingState::kSection);
        tw::StateDump::Unregister(BuildingEditorState::kSection);
        tw::StateDump::Unregister(IslandState::kSection);
        tw::StateDump::Unregister(SharkState::kSection);
        tw::StateDump::Unregister(PackState::kSection);
        tw::StateDump::Unregister(StorageState::kSection);
        tw::StateDump::Unregister(ProgressState::kSection);
        tw::StateDump::Unregister(SettingsState::kSection);
        TemplateLibrary::ClearBuilt();
        // The pool holds the built templates, which went with the run.
        PrefabMap::DestroyInstance();
        Skerrow::Module::InstanceList.clear();
        MWorld::GInstance = {};
        MBuilding::GInstance = {};
        MPlayer::GInstance = {};
        // The tutorial starts once per process; a new run is a new process.
        GameGuide::GInstance.reset();
        tw::PlayerPrefs::SetStore(nullptr);
        tw::RenderAssets::Clear();
        // The next run draws its sprites again.
        tw::SpriteRegistry::Clear();
        tw::AudioSystem::Shutdown();
        tw::Input::Reset();
    }
    void Start() {
        app = std::make_unique<tw::Application>(options);
        StartUp(*app);
    }
    void Enter() {
        RegisterEnterScene();
        tw::SceneManager::LoadScene("Enter");
    }
    // A quit that writes what changed, and a new run on the same data folder.
    void Restart() {
        tw::Application::Quit();
        app->Run(1);
        Stop();
        Start();
        Enter();
    }

    // Plays rScript over the coming frames, its times counted from now in game time.
    void Play(const std::string& rScript) {
        std::istringstream lines(rScript);
        std::string line;
        std::string shifted;
        const double now = tw::Time::GameTimeAsDouble();
        while (std::getline(lines, line)) {
            const size_t space = line.find(' ');
            shifted +=
                tw::Format("{0}{1}\n", now + std::stod(line.substr(0, space)), line.substr(space));
        }
        tw::InputScript script;
        std::string error;
        ASSERT_TRUE(tw::InputScript::Parse(shifted, "test", script, error)) << error;
        player = std::make_unique<tw::ScriptPlayer>(*app, std::move(script));
        player->SetBeginsInputFrame(true);
    }
    // Frames until `rDone` holds, at most `nFrames`; whether it came.
    template <class F>
    bool RunUntil(F rDone, int nFrames) {
        for (int i = 0; i < nFrames; ++i) {
            if (rDone())
                return true;
            if (app->Run(1) != 1)
                return false;
        }
        return rDone();
    }
    // Whether the widget at the path is there and active.
    static bool Shown(const std::string& rPath) {
        tw::ui::RectTransform* rect = tw::ui::WidgetLocator::Find(rPath);
        return rect != nullptr && rect->GetGameObject()->ActiveInHierarchy();
    }
    // Runs until the game time reaches rAt.
    void RunTo(double rAt) {
        while (tw::Time::GameTimeAsDouble() < rAt - 1e-6)
            ASSERT_EQ(app->Run(1), 1);
    }

    // Warnings and errors.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> out;
        for (const tw::LogEntry& e : log.Entries()) {
            if (e.level == tw::LogLevel::Info)
                continue;
            out.push_back(e.text);
        }
        return out;
    }

    tw::testing::TempResources resources;
    tw::test::TempFolder data;
    tw::AppOptions options;
    std::unique_ptr<tw::Application> app;
    std::unique_ptr<tw::WindowHost> host;
    std::unique_ptr<tw::ScriptPlayer> player;
    tw::LogCapture log;
};

}  // namespace Game::Tidewend
