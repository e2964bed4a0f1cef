#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/GameStartup.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/Value.h"
#include "engine/resources/Resources.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/Module.h"
#include "framework/core/ModuleUpdateComponent.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "framework/core/TModule.h"
#include "game/data/GameSetting.h"
#include "game/sound/ACSFixed.h"
#include "game/sound/AudioClipLibrary.h"
#include "game/sound/GameSfxManager.h"

namespace {

using namespace Game::Tidewend;

// Changed on every frame, so that the pump writes it as often as it may.
struct LoopModule : Skerrow::TModule<LoopModule> {
    int Frame = 0;
    std::vector<int> Log;
};

// The game's assets with the module's, and a data folder of its own; both removed after.
struct LoopFolders {
    LoopFolders() {
        const std::string stem = "tw_bench_loop_" + std::to_string(::getpid());
        resources = std::filesystem::temp_directory_path() / (stem + "_res");
        data = std::filesystem::temp_directory_path() / (stem + "_data");
        std::filesystem::copy(TW_ASSETS_DIR "/resources", resources,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        std::ofstream(resources / "LoopModule.json") << R"({"$type":"Bench.LoopModule"})";
        std::filesystem::create_directories(data);
        oldRoot = tw::Resources::Root();
        tw::Resources::Clear();
        tw::Resources::SetRoot(resources.string());
    }
    ~LoopFolders() {
        tw::Resources::Clear();
        tw::Resources::SetRoot(oldRoot);
        std::error_code ignored;
        std::filesystem::remove_all(resources, ignored);
        std::filesystem::remove_all(data, ignored);
    }
    std::filesystem::path resources;
    std::filesystem::path data;
    std::string oldRoot;
};

std::vector<IAudio*> SoundList(SfxSetting& rSfx) {
    std::vector<IAudio*> entries;
    for (const tw::MemberInfo* field : tw::TypeOf<SfxSetting>()->SerializedFields()) {
        if (auto* entry = dynamic_cast<IAudio*>(field->Get(&rSfx).AsInstance().get()))
            entries.push_back(entry);
    }
    return entries;
}

// The headless game loop from start-up on, at 60 frames a second: a module
// changed every frame (written once a second), and from the third frame on one sound of
// the settings' list a frame, then the music, which nothing makes ahead. Reports the
// worst frame of all runs, which frame it was, and the median; the goal is no frame over 4 ms from
// a save or a first sound. The test of the same loop asserts that no sound is made on the main
// thread (main_synth here).
void BM_HeadlessLoopWorstFrame(benchmark::State& state) {
    tw::Log::SetConsoleEnabled(false);
    constexpr long kFrames = 180;
    std::vector<double> frames;
    std::vector<double> all;
    double worst = 0.0;
    long worstFrame = -1;
    int64_t mainSynth = 0;
    for (auto _ : state) {
        LoopFolders folders;
        tw::AudioSettings loopback;
        loopback.output = tw::AudioOutput::Loopback;
        tw::AudioSystem::Start(loopback);
        AudioClipLibrary::SetExecutor(nullptr);
        AudioClipLibrary::Clear();
        tw::AppOptions options;
        options.headless = true;
        options.fixedDt = 1.0 / 60.0;
        options.dataDir = folders.data.string();
        const int64_t synthBefore = tw::Synth::GeneratedOnThisThread();
        {
            tw::Application app(options);
            StartUp(app);
            Skerrow::RegisterModuleBase<LoopModule>("Bench.LoopModule");
            tw::Class<LoopModule>("Bench.LoopModule")
                .Base<Skerrow::TModule<LoopModule>>()
                .Attr<Skerrow::SingletonSettingAttribute>(
                    Skerrow::SingletonSettingType::RuntimeInstance,
                    "Assets/Resources/LoopModule.asset")
                .Field("Frame", &LoopModule::Frame)
                .Field("Log", &LoopModule::Log);
            GameSetting* setting = GameSetting::Instance();
            if (setting == nullptr || LoopModule::Instance() == nullptr) {
                state.SkipWithError("the settings or the module did not load");
                break;
            }
            std::vector<IAudio*> sounds = SoundList(setting->Sfx);
            ACSFixed music;
            music.Data = "AmbientPad";
            sounds.push_back(&music);
            tw::GameObject* root = tw::GameObject::Create("Game");
            root->AddComponent<Skerrow::ModuleUpdateComponent>();
            root->AddComponent<GameSfxManager>()->SfxAudioSource =
                std::make_shared<AudioSourceSetting>();
            size_t played = 0;
            app.AddStepCallback(tw::FrameStep::Update, [&] {
                LoopModule* module = LoopModule::Instance();
                module->Frame = tw::Time::FrameCount();
                module->Log.push_back(module->Frame);
                module->SetDirty();
                if (tw::Time::FrameCount() >= 2 && played < sounds.size())
                    sounds[played++]->Play();
            });
            app.AddStepCallback(tw::FrameStep::EndOfFrame, [] {
                tw::AudioSystem::Get().Update(tw::Time::UnscaledDeltaTime());
            });
            frames.clear();
            // Paced as the game is, so that the workers make the clips while frames run.
            const auto period = std::chrono::microseconds(16667);
            for (long i = 0; i < kFrames; ++i) {
                const auto begin = std::chrono::steady_clock::now();
                app.Frame();
                frames.push_back(
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - begin)
                        .count());
                std::this_thread::sleep_until(begin + period);
            }
            double total = 0.0;
            for (size_t i = 0; i < frames.size(); ++i) {
                total += frames[i];
                if (frames[i] > worst) {
                    worst = frames[i];
                    worstFrame = static_cast<long>(i);
                }
            }
            all.insert(all.end(), frames.begin(), frames.end());
            state.SetIterationTime(total);
            Skerrow::Module::InstanceList.clear();
            LoopModule::GInstance = {};
        }
        mainSynth += tw::Synth::GeneratedOnThisThread() - synthBefore;
        tw::PlayerPrefs::SetStore(nullptr);
        tw::DataFolder::SetOverride({});
        tw::AudioSystem::Shutdown();
    }
    if (all.empty())
        return;
    std::sort(all.begin(), all.end());
    state.counters["worst_ms"] = 1000.0 * worst;
    state.counters["worst_frame"] = static_cast<double>(worstFrame);
    state.counters["median_ms"] = 1000.0 * all[all.size() / 2];
    state.counters["main_synth"] = static_cast<double>(mainSynth);
}
BENCHMARK(BM_HeadlessLoopWorstFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// What start-up now does before the first frame, from nothing loaded: the settings assets
// read, the data tables read and set up, the sound list's clips started (not made: the
// jobs are dropped here). Each first use inside a frame used to pay its share of this.
void BM_LoadSettingsAhead(benchmark::State& state) {
    tw::Log::SetConsoleEnabled(false);
    LoopFolders folders;
    RegisterAllTypes();
    AudioClipLibrary::SetExecutor([](AudioClipLibrary::Job) {});
    for (auto _ : state) {
        state.PauseTiming();
        tw::Resources::Clear();
        AudioClipLibrary::Clear();
        state.ResumeTiming();
        LoadSettingsAhead();
    }
    if (GameSetting::GInstance.Get() == nullptr)
        state.SkipWithError("the settings did not load");
    AudioClipLibrary::SetExecutor(nullptr);
    AudioClipLibrary::Clear();
}
BENCHMARK(BM_LoadSettingsAhead)->Unit(benchmark::kMillisecond);

}  // namespace
