/*
 * Builds asset bundles in memory or on disk, opens them and checks what they deliver and what they
 * refuse. The usual path is AssetBundleBuilder to bytes, bytes to an open AssetBundle, then assets
 * by full path or scenes through SceneManager. Open bundles are shared state of the whole process
 * and are found by name, so a test has to leave none open for the next. Queued opens and loads
 * finish only when Resources::ProcessPending runs, which stands in for the next frame here. The
 * last tests damage or cut valid bytes and expect a null result with one logged error per attempt.
 */
#include "engine/resources/AssetBundle.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/resources/AssetBundleBuilder.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ResourcesRegistration.h"
#include "engine/serialize/ComponentCopy.h"

namespace tw::testing {
namespace {

// Data asset read from JSON. SetUp registers it as "Test.BundleTuning", the name that "$type"
// gives in the entries below.
struct Tuning : DataAsset {
    int Speed = 0;
    // Tests false when the reference was not resolved, and again once the object it points to is
    // destroyed.
    Ref<Object> Link;
};

// Carries a reference inside a component, to show that links are also resolved within a template
// and not just in a data asset.
struct Holder : Behaviour {
    Ref<Object> Held;
};

using Kind = AssetBundleEntryKind;

class AssetBundleTest : public ::testing::Test {
  protected:
    // The types must be known before an asset is loaded, since the JSON entries name their class
    // by its registered name.
    void SetUp() override {
        RegisterSceneTypes();
        RegisterResourceTypes();
        Class<Tuning>("Test.BundleTuning")
            .Base<DataAsset>()
            .Field("Speed", &Tuning::Speed)
            .Field("Link", &Tuning::Link);
        Class<Holder>("Test.BundleHolder").Base<Behaviour>().Field("Held", &Holder::Held);
    }
    // A "ui" bundle left open would make the next test's load of "ui" fail as a duplicate, and its
    // loaded scenes would stay in SceneManager.
    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles();
        SceneManager::Reset();
    }

    // "ui": a text, a data asset, a template, a scene.
    static std::string UiBytes() {
        // The order of the Add calls matters: GetAllAssetNames is expected to list the assets in
        // this order, with the scene left out.
        AssetBundleBuilder b("ui");
        b.Add("assets/ui/hello.txt", Kind::Text, "hello");
        b.Add("assets/ui/tuning.asset", Kind::Data, R"({"$type":"Test.BundleTuning","Speed":7})");
        b.Add("assets/ui/crate.prefab", Kind::Template,
              R"({"name":"Crate","children":[{"name":"Lid"}]})");
        b.Add("assets/scenes/Harbor.scene", Kind::Scene, R"({"objects":[{"name":"Dock"}]})");
        return b.Build();
    }
};

TEST_F(AssetBundleTest, AssetsLoadByFullPathAndRequestedClassOnce) {
    LogCapture log;
    AssetBundle* ui = AssetBundle::LoadFromMemory(UiBytes());
    ASSERT_NE(nullptr, ui);
    EXPECT_EQ("ui", ui->BundleName());
    EXPECT_EQ((std::vector<std::string>{"assets/ui/hello.txt", "assets/ui/tuning.asset",
                                        "assets/ui/crate.prefab"}),
              ui->GetAllAssetNames());
    EXPECT_EQ(std::vector<std::string>{"assets/scenes/Harbor.scene"}, ui->GetAllScenePaths());
    auto* text = ui->LoadAsset<TextAsset>("assets/ui/hello.txt");
    ASSERT_NE(nullptr, text);
    EXPECT_EQ("hello", text->Text());
    EXPECT_EQ("hello", text->GetName());
    // A second load returns the object built by the first, not a new copy.
    EXPECT_EQ(text, ui->LoadAsset<TextAsset>("assets/ui/hello.txt"));
    auto* tuning = ui->LoadAsset<Tuning>("assets/ui/tuning.asset");
    ASSERT_NE(nullptr, tuning);
    EXPECT_EQ(7, tuning->Speed);
    auto* crate = ui->LoadAsset<GameObject>("assets/ui/crate.prefab");
    ASSERT_NE(nullptr, crate);
    // The name comes from the file name crate.prefab and replaces the "Crate" in the JSON; the
    // text above is likewise named after hello.txt.
    EXPECT_EQ("crate", crate->GetName());
    EXPECT_EQ(1, crate->GetTransform()->ChildCount());
    EXPECT_EQ(0, log.Count(LogLevel::Error));
    // Another class than the asset's gives nothing, silently; the asset stays loaded.
    EXPECT_EQ(nullptr, ui->LoadAsset<Tuning>("assets/ui/hello.txt"));
    EXPECT_EQ(nullptr, ui->LoadAsset<TextAsset>("assets/ui/crate.prefab"));
    EXPECT_EQ(0, log.Count(LogLevel::Error));
    EXPECT_EQ(text, ui->LoadAsset<Object>("assets/ui/hello.txt"));
    // An unknown path and a scene asked for as an asset are errors.
    EXPECT_EQ(nullptr, ui->LoadAsset<Object>("assets/ui/missing.txt"));
    EXPECT_EQ(nullptr, ui->LoadAsset<Object>("assets/scenes/Harbor.scene"));
    // The capture has run since the start of the test, so the two errors belong to the last two
    // loads, one each.
    EXPECT_EQ(2, log.Count(LogLevel::Error));
}

TEST_F(AssetBundleTest, UnloadDestroysItsObjectsAndFreesTheName) {
    AssetBundle* ui = AssetBundle::LoadFromMemory(UiBytes());
    ASSERT_NE(nullptr, ui);
    // Held through Ref because the raw pointers are of no use after Unload, whereas a Ref can
    // still be asked whether its object exists.
    Ref<AssetBundle> bundle(ui);
    Ref<Object> text(ui->LoadAsset<TextAsset>("assets/ui/hello.txt"));
    Ref<Object> tuning(ui->LoadAsset<Tuning>("assets/ui/tuning.asset"));
    Ref<GameObject> crate(ui->LoadAsset<GameObject>("assets/ui/crate.prefab"));
    ASSERT_TRUE(text && tuning && crate);
    ui->Unload();
    EXPECT_FALSE(bundle);
    EXPECT_FALSE(text);
    EXPECT_FALSE(tuning);
    EXPECT_FALSE(crate);
    EXPECT_EQ(nullptr, AssetBundle::FindLoaded("ui"));
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    // The same name can be opened again, which would be refused if the closed bundle were still
    // listed.
    EXPECT_NE(nullptr, AssetBundle::LoadFromMemory(UiBytes()));
}

TEST_F(AssetBundleTest, ASecondOpenOfTheSameBundleIsRefused) {
    LogCapture log;
    AssetBundle* first = AssetBundle::LoadFromMemory(UiBytes());
    ASSERT_NE(nullptr, first);
    // The second argument only labels the source in messages. The clash is about the name stored
    // in the bytes, "ui", so another label does not help.
    EXPECT_EQ(nullptr, AssetBundle::LoadFromMemory(UiBytes(), "again"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "AssetBundle again: a bundle named ui is open already"));
    EXPECT_EQ(std::vector<AssetBundle*>{first}, AssetBundle::GetAllLoadedAssetBundles());
}

// A scene in an open bundle is registered under its short name and its full path, and closing the
// bundle must remove both. LoadSceneAsync only queues the load; ProcessPendingLoads carries it
// out.
TEST_F(AssetBundleTest, ItsScenesLoadByNameWhileItIsOpen) {
    AssetBundle* ui = AssetBundle::LoadFromMemory(UiBytes());
    ASSERT_NE(nullptr, ui);
    EXPECT_TRUE(SceneManager::IsSceneRegistered("Harbor"));
    EXPECT_TRUE(SceneManager::IsSceneRegistered("assets/scenes/Harbor.scene"));
    auto load = SceneManager::LoadSceneAsync("Harbor");
    ASSERT_NE(nullptr, load);
    SceneManager::ProcessPendingLoads();
    EXPECT_TRUE(load->IsDone());
    Scene* harbor = SceneManager::GetSceneByName("Harbor");
    ASSERT_NE(nullptr, harbor);
    ASSERT_EQ(1, harbor->RootCount());
    EXPECT_EQ("Dock", harbor->GetRootGameObjects()[0]->GetName());
    ui->Unload();
    EXPECT_FALSE(SceneManager::IsSceneRegistered("Harbor"));
    EXPECT_FALSE(SceneManager::IsSceneRegistered("assets/scenes/Harbor.scene"));
}

TEST_F(AssetBundleTest, ReferencesIntoADependencyResolveOnceItIsOpen) {
    // A "$bundle" link gives the asset's path and not the name of the bundle holding it, so the
    // target is looked for among the open bundles. "shop" is opened before "core" on purpose, to
    // load one asset while its target is still absent.
    AssetBundleBuilder dep("core");
    dep.Add("assets/core/logo.txt", Kind::Text, "logo");
    AssetBundleBuilder main("shop");
    main.Add("assets/shop/early.asset", Kind::Data,
             R"({"$type":"Test.BundleTuning","Link":{"$bundle":"assets/core/logo.txt"}})");
    main.Add("assets/shop/late.asset", Kind::Data,
             R"({"$type":"Test.BundleTuning","Link":{"$bundle":"assets/core/logo.txt"}})");
    main.Add("assets/shop/self.asset", Kind::Data,
             R"({"$type":"Test.BundleTuning","Link":{"$bundle":"assets/shop/self.asset"}})");
    main.Add("assets/shop/stall.prefab", Kind::Template,
             R"({"name":"Stall","components":[{"$type":"Test.BundleHolder",
                 "Held":{"$bundle":"assets/core/logo.txt"}}]})");
    AssetBundle* shop = AssetBundle::LoadFromMemory(main.Build());
    ASSERT_NE(nullptr, shop);
    auto* early = shop->LoadAsset<Tuning>("assets/shop/early.asset");
    ASSERT_NE(nullptr, early);
    // An absent target leaves the link empty but does not make the load fail.
    EXPECT_FALSE(early->Link);
    AssetBundle* core = AssetBundle::LoadFromMemory(dep.Build());
    ASSERT_NE(nullptr, core);
    Object* logo = core->LoadAsset<TextAsset>("assets/core/logo.txt");
    // A second asset with the same link is needed, because a repeated load of early.asset would
    // return the object already built.
    auto* late = shop->LoadAsset<Tuning>("assets/shop/late.asset");
    ASSERT_NE(nullptr, late);
    EXPECT_EQ(logo, late->Link.Get());
    auto* stall = shop->LoadAsset<GameObject>("assets/shop/stall.prefab");
    ASSERT_NE(nullptr, stall);
    ASSERT_NE(nullptr, stall->GetComponent<Holder>());
    EXPECT_EQ(logo, stall->GetComponent<Holder>()->Held.Get());
    // A reference to itself reads as none instead of building forever.
    auto* self = shop->LoadAsset<Tuning>("assets/shop/self.asset");
    ASSERT_NE(nullptr, self);
    EXPECT_FALSE(self->Link);
    // Closing the dependency takes the referenced object with it.
    core->Unload();
    // `late` itself belongs to "shop" and stays alive; only its link becomes empty.
    EXPECT_FALSE(late->Link);
}

TEST_F(AssetBundleTest, AsynchronousOpensAndLoadsCompleteInALaterFrame) {
    // Nothing is opened by the call itself, so the bundle cannot be found by name until
    // ProcessPending has run.
    auto open = AssetBundle::LoadFromMemoryAsync(UiBytes());
    EXPECT_FALSE(open->IsDone());
    EXPECT_EQ(nullptr, AssetBundle::FindLoaded("ui"));
    Resources::ProcessPending();
    ASSERT_TRUE(open->IsDone());
    AssetBundle* ui = open->Bundle();
    ASSERT_NE(nullptr, ui);
    auto text = ui->LoadAssetAsync("assets/ui/hello.txt", TypeOf<TextAsset>());
    // A request for the wrong class still completes, with no asset, so a caller waiting on IsDone
    // does not wait forever.
    auto wrong = ui->LoadAssetAsync("assets/ui/hello.txt", TypeOf<Tuning>());
    auto orphan = ui->LoadAssetAsync("assets/ui/tuning.asset", TypeOf<Tuning>());
    EXPECT_FALSE(text->IsDone());
    Resources::ProcessPending();
    ASSERT_TRUE(text->IsDone() && wrong->IsDone());
    // The queued load and the direct one share the same object.
    EXPECT_EQ(ui->LoadAsset<TextAsset>("assets/ui/hello.txt"), text->Asset());
    EXPECT_EQ(nullptr, wrong->Asset());
    EXPECT_NE(nullptr, orphan->Asset());
    // A load queued for a bundle closed before the next frame completes empty.
    auto late = ui->LoadAssetAsync("assets/ui/crate.prefab", TypeOf<GameObject>());
    ui->Unload();
    Resources::ProcessPending();
    EXPECT_TRUE(late->IsDone());
    EXPECT_EQ(nullptr, late->Asset());
}

TEST_F(AssetBundleTest, FilesAreWrittenWholeAndOpenedSyncOrAsync) {
    // The process id in the folder name keeps test runs at the same time from writing over each
    // other's files.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("tw_bundle_" + std::to_string(::getpid())))
            .string();
    std::filesystem::create_directories(dir);
    AssetBundleBuilder b("files");
    b.Add("assets/a.txt", Kind::Text, "a");
    std::string error;
    ASSERT_TRUE(b.WriteFile(dir + "/files", error)) << error;
    // No temporary file may remain beside the finished one after a successful write.
    EXPECT_FALSE(std::filesystem::exists(dir + "/files.tmp"));
    AssetBundle* sync = AssetBundle::LoadFromFile(dir + "/files");
    ASSERT_NE(nullptr, sync);
    // Closed first, as the asynchronous open below reads the same file and its name would
    // otherwise still be taken.
    sync->Unload();
    auto async = AssetBundle::LoadFromFileAsync(dir + "/files");
    Resources::ProcessPending();
    ASSERT_NE(nullptr, async->Bundle());
    EXPECT_EQ("a", async->Bundle()->LoadAsset<TextAsset>("assets/a.txt")->Text());
    LogCapture log;
    EXPECT_EQ(nullptr, AssetBundle::LoadFromFile(dir + "/missing"));
    EXPECT_FALSE(b.WriteFile(dir + "/no/such/folder/files", error));
    // Two failures but one log entry: WriteFile has the `error` string to report through.
    EXPECT_EQ(1, log.Count(LogLevel::Error));
    std::filesystem::remove_all(dir);
}

// Offsets into the bytes of a bundle named "b" holding one text "p" of 3 bytes: magic 0,
// version 4, name length 8, name 12, count 13, path length 17, path 19, kind 20, offset 21,
// size 25, data 29.
std::string OneEntry() {
    AssetBundleBuilder b("b");
    b.Add("p", Kind::Text, "abc");
    return b.Build();
}

// Writes v with its lowest byte first, as the bundle format stores its numbers: PutU32(b, 4, 2)
// puts 02 00 00 00 at offsets 4 to 7. The four bytes must already exist, because the string is not
// extended.
void PutU32(std::string& rBytes, size_t nAt, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        rBytes[nAt + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One way to damage the bytes of OneEntry. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores; `error` is the text expected after the
// "AssetBundle bad: " prefix.
struct CorruptCase {
    const char* name;
    std::function<void(std::string&)> edit;
    const char* error;
};

class AssetBundleCorruptTest : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(AssetBundleCorruptTest, IsRefusedWithOneError) {
    const CorruptCase& c = GetParam();
    std::string bytes = OneEntry();
    // Guards the fixed offsets used by the cases. If the layout changes, this fails first, before
    // an edit lands in the wrong field.
    ASSERT_EQ(29u + 3u, bytes.size());
    c.edit(bytes);
    LogCapture log;
    EXPECT_EQ(nullptr, AssetBundle::LoadFromMemory(bytes, "bad"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("AssetBundle bad: ") + c.error))
        << (log.Entries().empty() ? "" : log.Entries()[0].text);
    // Reading must stop at the first problem, without further errors that follow from it.
    EXPECT_EQ(1, log.Count(LogLevel::Error));
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

// The valid bytes end at 32 and the data starts at 29. A size of 4 ends at 33, one too far. A size
// of 0xFFFFFFFF would give 28 in a 32-bit sum and seem to fit, so the check must not wrap. Offset
// 3 lies before the data, inside the header. Cut to 24 bytes, the file has 7 left after the count,
// fewer than the 11 that an entry needs besides its path, so the count is refused before the entry
// is read.
INSTANTIATE_TEST_SUITE_P(
    Bytes, AssetBundleCorruptTest,
    ::testing::Values(
        CorruptCase{"Empty", [](std::string& b) { b.clear(); }, "not an asset bundle"},
        CorruptCase{"Magic", [](std::string& b) { b[0] = 'X'; }, "not an asset bundle"},
        CorruptCase{"Version", [](std::string& b) { PutU32(b, 4, 2); },
                    "version 2 is not supported"},
        CorruptCase{"NameLength", [](std::string& b) { PutU32(b, 8, 0x7FFFFFFF); },
                    "the bundle name runs past the end"},
        CorruptCase{"EmptyName", [](std::string& b) { PutU32(b, 8, 0); },
                    "the bundle name runs past the end"},
        CorruptCase{"Count", [](std::string& b) { PutU32(b, 13, 0xFFFFFFFF); },
                    "the entry count 4294967295 does not fit the file"},
        CorruptCase{"PathLength", [](std::string& b) { b[17] = '\x7F'; },
                    "entry 0 runs past the end"},
        CorruptCase{"Kind", [](std::string& b) { b[20] = 99; }, "entry p has the unknown kind 99"},
        CorruptCase{"OffsetIntoTable", [](std::string& b) { PutU32(b, 21, 3); },
                    "entry p lies outside the file"},
        CorruptCase{"SizePastEnd", [](std::string& b) { PutU32(b, 25, 4); },
                    "entry p lies outside the file"},
        CorruptCase{"SizeWraps", [](std::string& b) { PutU32(b, 25, 0xFFFFFFFF); },
                    "entry p lies outside the file"},
        CorruptCase{"CutData", [](std::string& b) { b.resize(31); },
                    "entry p lies outside the file"},
        CorruptCase{"CutTable", [](std::string& b) { b.resize(24); },
                    "the entry count 1 does not fit the file"},
        CorruptCase{"Duplicate",
                    [](std::string& b) {
                        AssetBundleBuilder two("b");
                        two.Add("p", Kind::Text, "abc");
                        two.Add("q", Kind::Text, "abc");
                        b = two.Build();
                        // The first entry takes 12 bytes from offset 17, so the second starts at
                        // 29 and its path follows the two length bytes, at 31.
                        b[31] = 'p';  // the second path
                    },
                    "entry p appears twice"}),
    [](const ::testing::TestParamInfo<CorruptCase>& i) { return std::string(i.param.name); });

// Cuts the bytes at each length from 0 to one short of the whole, so the end falls once within or
// between all the fields, the table and the data.
TEST(AssetBundleCutTest, EveryCutOfAValidBundleIsRefusedWithoutACrash) {
    AssetBundleBuilder b("cut");
    b.Add("assets/a.txt", Kind::Text, "abc");
    b.Add("assets/b.asset", Kind::Data, "{}");
    const std::string bytes = b.Build();
    LogCapture log;
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_EQ(nullptr, AssetBundle::LoadFromMemory(bytes.substr(0, n))) << n;
    // There are as many cuts as bytes, and each must log exactly one error on average; a silent
    // refusal or a second message would shift the total.
    EXPECT_EQ(static_cast<int>(bytes.size()), log.Count(LogLevel::Error));
}

}  // namespace
}  // namespace tw::testing
