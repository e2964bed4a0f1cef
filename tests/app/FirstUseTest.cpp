#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameStartup.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/Value.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/JsonValue.h"
#include "engine/ui/SpriteRegistry.h"
#include "framework/core/Delegate.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/Module.h"
#include "framework/core/ModuleUpdateComponent.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "framework/core/TModule.h"
#include "game/data/GameSetting.h"
#include "game/debug/DebuggerSetting.h"
#include "game/hub/GameEvent.h"
#include "game/sound/ACSFixed.h"
#include "game/sound/AudioClipLibrary.h"
#include "game/sound/GameSfxManager.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/framework/core/TempResources.h"
#include "tests/game/sound/SynthJobs.h"

namespace Game::Tidewend {
namespace {

const std::string kAssets = std::string(TW_SOURCE_DIR) + "/assets/resources";

// The clip names of the authored sound list, read from its file rather than through the
// game's own code.
std::set<std::string> AuthoredSoundListNames() {
    std::ifstream in(kAssets + "/GameSetting.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    tw::JsonValue root;
    std::string error;
    std::set<std::string> names;
    if (!tw::JsonValue::Parse(text.str(), root, &error) || !root.Find("Sfx"))
        return names;
    for (const auto& [field, entry] : root.Find("Sfx")->Members()) {
        if (!entry.IsObject())
            continue;
        if (const tw::JsonValue* data = entry.Find("Data"); data && data->IsString())
            names.insert(data->GetString());
        if (const tw::JsonValue* list = entry.Find("List"); list && list->IsArray()) {
            for (const tw::JsonValue& name : list->Items())
                names.insert(name.GetString());
        }
    }
    names.erase("");
    return names;
}

// Every sound entry of the settings' sound list that is set.
std::vector<IAudio*> SoundList(SfxSetting& rSfx) {
    std::vector<IAudio*> entries;
    for (const tw::MemberInfo* field : tw::TypeOf<SfxSetting>()->SerializedFields()) {
        if (auto* entry = dynamic_cast<IAudio*>(field->Get(&rSfx).AsInstance().get()))
            entries.push_back(entry);
    }
    return entries;
}

struct CounterModule : Skerrow::TModule<CounterModule> {
    int Count = 0;
};

// A headless run of the game on the authored assets, its data in a folder of its own.
class FirstUseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy(kAssets, resources.Dir(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        options.headless = true;
        options.fixedDt = 0.02;
        options.dataDir = data.Path().string();
        // Clips made by earlier tests would hide what start-up starts.
        AudioClipLibrary::Clear();
    }
    void TearDown() override {
        Skerrow::Module::InstanceList.clear();
        CounterModule::GInstance = {};
        tw::PlayerPrefs::SetStore(nullptr);
        tw::DataFolder::SetOverride({});
        tw::AudioSystem::Shutdown();
        // Start-up draws the icon sprites; the next test's start-up draws them again.
        tw::SpriteRegistry::Clear();
    }

    tw::testing::TempResources resources;
    tw::test::TempFolder data;
    tw::AppOptions options;
};

TEST_F(FirstUseTest, StartUpMakesTheSettingsAndTheirTablesBeforeTheFirstFrame) {
    tw::Application app(options);
    ASSERT_EQ(GameSetting::GInstance.Get(), nullptr);
    StartUp(app);

    EXPECT_NE(GameEvent::GInstance.Get(), nullptr);
    EXPECT_NE(DebuggerSetting::GInstance.Get(), nullptr);
    GameSetting* setting = GameSetting::GInstance.Get();
    ASSERT_NE(setting, nullptr);
    // The asset names only the tables' folder: rows come from reading the tables.
    ASSERT_NE(setting->DataTable, nullptr);
    ASSERT_FALSE(setting->DataTable->ItemTable.empty());
    ASSERT_FALSE(setting->DataTable->CraftTypeTable.empty());
    const int32_t firstItem = setting->DataTable->ItemTable.front().Id;
    EXPECT_EQ(setting->DataTable->GetDataItemFromItemId(firstItem)->Id, firstItem);
    // Set up too: each category lists its items.
    for (const DataCraftType& type : setting->DataTable->CraftTypeTable)
        EXPECT_TRUE(type.ItemList.has_value()) << type.CraftType;
}

TEST_F(FirstUseTest, StartUpStartsEveryClipOfTheSoundListOffTheMainThread) {
    const std::set<std::string> names = AuthoredSoundListNames();
    ASSERT_GE(names.size(), 5u);
    Testing::HeldSynthJobs jobs;
    const int64_t madeHere = tw::Synth::GeneratedOnThisThread();
    tw::Application app(options);
    StartUp(app);
    const size_t started = jobs.Count();
    EXPECT_GT(started, 0u);

    for (const std::string& name : names) {
        tw::AudioClip* clip = AudioClipLibrary::Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FALSE(clip->IsReady()) << name;
    }
    // Asking for them found each started already.
    EXPECT_EQ(jobs.Count(), started);
    EXPECT_EQ(tw::Synth::GeneratedOnThisThread(), madeHere);

    jobs.RunAll();
    for (const std::string& name : names)
        EXPECT_TRUE(AudioClipLibrary::Find(name)->IsReady()) << name;
}

// The game's frame loop with a module changed on every frame and, one a frame, every
// sound of the list played, then the music, which nothing made ahead.
TEST_F(FirstUseTest, NoSoundIsMadeOnTheMainThreadWhileTheGameRuns) {
    tw::AudioSettings loopback;
    loopback.output = tw::AudioOutput::Loopback;
    tw::AudioSystem::Start(loopback);

    const int64_t madeHere = tw::Synth::GeneratedOnThisThread();
    tw::Application app(options);
    StartUp(app);
    // After start-up, which registers the module's bases.
    Skerrow::RegisterModuleBase<CounterModule>("Test.CounterModule");
    tw::Class<CounterModule>("Test.CounterModule")
        .Base<Skerrow::TModule<CounterModule>>()
        .Attr<Skerrow::SingletonSettingAttribute>(Skerrow::SingletonSettingType::RuntimeInstance,
                                                  "Assets/Test/Resources/CounterModule.asset")
        .Field("Count", &CounterModule::Count);
    resources.Write("CounterModule.json", R"({"$type":"Test.CounterModule","Count":0})");
    GameSetting* setting = GameSetting::Instance();
    ASSERT_NE(setting, nullptr);
    std::vector<IAudio*> sounds = SoundList(setting->Sfx);
    ASSERT_GE(sounds.size(), 5u);
    ACSFixed music;
    music.Data = "AmbientPad";
    sounds.push_back(&music);

    tw::GameObject* root = tw::GameObject::Create("Game");
    root->AddComponent<Skerrow::ModuleUpdateComponent>();
    auto* player = root->AddComponent<GameSfxManager>();
    player->SfxAudioSource = std::make_shared<AudioSourceSetting>();
    size_t played = 0;
    int heard = 0;
    int token = 0;
    app.AddStepCallback(tw::FrameStep::Update, [&] {
        CounterModule* module = CounterModule::Instance();
        ++module->Count;
        module->SetDirty();
        if (tw::Time::FrameCount() < 2 || played >= sounds.size())
            return;
        // Counted on the way to the player, which took the slot when it started.
        if (played == 0) {
            GameEvent::Instance()->ImplDoPlaySfx =
                Skerrow::Delegate<void(tw::AudioClip*)>(&token, [&](tw::AudioClip* rClip) {
                    heard += rClip != nullptr;
                    player->ImplDoPlaySfx(rClip);
                });
        }
        sounds[played++]->Play();
    });
    // As the windowed host does.
    app.AddStepCallback(tw::FrameStep::EndOfFrame,
                        [] { tw::AudioSystem::Get().Update(tw::Time::UnscaledDeltaTime()); });
    app.Run(static_cast<long>(sounds.size()) + 60);

    EXPECT_EQ(played, sounds.size());
    EXPECT_EQ(heard, static_cast<int>(sounds.size()));
    EXPECT_TRUE(player->GetAudioSource()->IsPlaying());
    EXPECT_EQ(tw::Synth::GeneratedOnThisThread(), madeHere);
    EXPECT_GT(CounterModule::Instance()->Count, 60);
}

}  // namespace
}  // namespace Game::Tidewend
