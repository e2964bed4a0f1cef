/*
 * Covers start-up without a window: type registration, the loading of the authored settings
 * assets, the errors StartUp logs for bad ones, and the storing of a changed module when the loop
 * quits. The plain tests question the type registry and the resources directly, while the
 * StartupRunTest cases run StartUp on an Application with a fixed step and a temporary data
 * folder. The registry, resource root, preference store and module instances they touch are
 * process-wide, so each user has to put back what it set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "app/GameStartup.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/SpriteRegistry.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/ModuleUpdateComponent.h"
#include "framework/core/SingletonSetting.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "framework/core/TModule.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/framework/core/TempResources.h"

namespace Game::Tidewend {
namespace {

// The second call must change nothing: a repeated name fails the set insert, and a second entry
// for one C++ type fails the Find comparison, which can return only one of them.
TEST(StartupTest, EveryClassRegistersOnceUnderItsOwnName) {
    tw::LogCapture log;
    RegisterAllTypes();
    RegisterAllTypes();
    EXPECT_EQ(0, log.Count(tw::LogLevel::Error));
    std::set<std::string> names;
    for (const tw::TypeInfo* t : tw::TypeRegistry::Get().AllTypes()) {
        EXPECT_TRUE(names.insert(t->FullName()).second) << t->FullName();
        EXPECT_EQ(t, tw::TypeRegistry::Get().Find(t->CppType())) << t->FullName();
    }
}

// Every settings class that is built loads its authored asset without a complaint.
TEST(StartupTest, AuthoredSettingsAssetsLoad) {
    RegisterAllTypes();
    tw::Resources::SetRoot(std::string(TW_SOURCE_DIR) + "/assets/resources");
    // Capturing starts after registration, so only messages from loading the assets count against
    // the test.
    tw::LogCapture log;
    int checked = 0;
    for (const tw::TypeInfo* t : tw::TypeRegistry::Get().AllTypes()) {
        if (t->IsGenericForm() || !t->CanCreate())
            continue;
        const auto* a = t->GetAttribute<Skerrow::SingletonSettingAttribute>(false);
        // rfind from position 0 can match only at the start, so this is a prefix test. It leaves
        // out classes such as Test.QuitModule, which stay outside the game's namespace and have no
        // authored asset.
        if (!a || t->FullName().rfind("Game.Tidewend.", 0) != 0)
            continue;
        std::string path = Skerrow::SingletonSetting::ResourcePathOf(a->AssetPath);
        EXPECT_NE(nullptr, tw::Resources::Load(path, t)) << t->FullName();
        ++checked;
    }
    // The lower bound stops the test from passing when the filters above let nothing through.
    EXPECT_GE(checked, 6);
    for (const auto& e : log.Entries())
        ADD_FAILURE() << e.text;
    tw::Resources::Clear();
}

// Gold starts at 10 here and in the asset the test writes, so a stored 42 can only come from the
// change made during the run.
struct QuitModule : Skerrow::TModule<QuitModule> {
    int Gold = 10;
};

// A run of the game with no window, its data in a folder of its own.
class StartupRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tw::Resources::SetRoot(std::string(TW_SOURCE_DIR) + "/assets/resources");
        options.headless = true;
        options.fixedDt = 0.02;
        options.dataDir = data.Path().string();
    }
    // Runs after the test's local Application is gone but before the data member is destroyed, so
    // the store and the folder override are dropped while the folder object still exists.
    void TearDown() override {
        Skerrow::Module::InstanceList.clear();
        QuitModule::GInstance = {};
        tw::PlayerPrefs::SetStore(nullptr);
        tw::DataFolder::SetOverride({});
        tw::Resources::Clear();
        // Start-up draws the icon sprites; the next test's start-up draws them again.
        tw::SpriteRegistry::Clear();
    }
    tw::test::TempFolder data;
    tw::AppOptions options;
};

TEST_F(StartupRunTest, QuittingTheLoopStoresAModuleChangedInTheLastSecond) {
    tw::Application app(options);
    StartUp(app);
    Skerrow::RegisterModuleBase<QuitModule>("Test.QuitModule");
    tw::Class<QuitModule>("Test.QuitModule")
        .Base<Skerrow::TModule<QuitModule>>()
        .Attr<Skerrow::SingletonSettingAttribute>(Skerrow::SingletonSettingType::RuntimeInstance,
                                                  "Assets/Test/Resources/QuitModule.asset")
        .Field("Gold", &QuitModule::Gold);
    tw::testing::TempResources res;
    res.Write("QuitModule.json", R"({"$type":"Test.QuitModule","Gold":10})");
    tw::GameObject::Create("Pump")->AddComponent<Skerrow::ModuleUpdateComponent>();
    ASSERT_NE(nullptr, QuitModule::Instance());

    // Game time 0.06 s at the quit: too early for the pump's first write.
    int frame = 0;
    // With a step of 0.02 s the third update falls at 0.06 s. The change and the quit happen in
    // the same frame, which leaves no later frame to store the value.
    app.AddStepCallback(tw::FrameStep::Update, [&] {
        if (++frame == 3) {
            QuitModule::Instance()->Gold = 42;
            QuitModule::Instance()->SetDirty();
            tw::Application::Quit();
        }
    });
    // The frame that asks to quit is still counted, and the other 97 are not run.
    EXPECT_EQ(3, app.Run(100));
    ASSERT_TRUE(app.HasQuit());

    // Opens the file afresh while app is still alive, so the value must have reached the disk
    // through the quit itself and not through the Application's destructor.
    auto stored = tw::PrefsStore::OpenFile(data / tw::PrefsStore::kFileName);
    EXPECT_EQ(R"({"Gold":42})", stored->GetString("QuitModule_Prefs"));
}

// Each case takes one settings asset from a copy of the authored ones.
TEST_F(StartupRunTest, StartUpNamesEachSettingsAssetThatGivesNothing) {
    // A null file leaves the copy whole, a file without text is removed, and a file with text is
    // overwritten. A null error means that StartUp must log none.
    struct Case {
        const char* name;
        const char* file;
        std::optional<std::string> text;  // none: the file is missing
        const char* error;
    };
    // The first case is the control: it shows that the untouched copy gives no errors, so those in
    // the other cases come from the one changed file.
    const Case cases[] = {
        {"none", nullptr, std::nullopt, nullptr},
        {"missing", "GameSetting.json", std::nullopt,
         "Game.Tidewend.GameSetting: the settings asset \"GameSetting\" is missing or of "
         "another class; the game runs without its values"},
        {"another class", "DebuggerSetting.json", R"({"$type":"Game.Tidewend.GameEvent"})",
         "Game.Tidewend.DebuggerSetting: the settings asset \"DebuggerSetting\" is missing or "
         "of another class; the game runs without its values"},
        {"module asset", "MPlayer.json", std::nullopt,
         "Game.Tidewend.MPlayer: the settings asset \"MPlayer\" is missing or of another "
         "class; the game runs without its values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw::testing::TempResources res;
        // The copy must be recursive because the tables sit in a subfolder of the resources.
        std::filesystem::copy(std::string(TW_SOURCE_DIR) + "/assets/resources", res.Dir(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        if (c.file && c.text)
            res.Write(c.file, *c.text);
        else if (c.file)
            std::filesystem::remove(std::filesystem::path(res.Dir()) / c.file);

        tw::Application app(options);
        tw::LogCapture log;
        StartUp(app);
        std::vector<std::string> errors;
        for (const tw::LogEntry& e : log.Entries())
            if (e.level == tw::LogLevel::Error)
                errors.push_back(e.text);
        // Comparing whole lists also catches an extra error, such as one missing asset being
        // reported twice.
        EXPECT_EQ(c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{}, errors);
        // All cases share one fixture, and TearDown runs only after the last, so the store is
        // detached here before the next Application starts.
        tw::PlayerPrefs::SetStore(nullptr);
    }
}

}  // namespace
}  // namespace Game::Tidewend
