/*
 * Drives the bundle loader from a catalogue to loaded objects, both by immediate calls and by
 * requests that finish over several frames. Most tests write bundles and their catalogue to a
 * temporary folder or serve them over loopback HTTP, attach the catalogue, load by name, and then
 * check the object, the reference counts and the logged errors. A catalogue has to be attached
 * before its names can be loaded, and StepUntil has to run frames for a request to finish. The
 * last group attaches small handwritten catalogue files that have parts missing.
 */
#include "framework/assets/AssetBundleLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "AssetsFixture.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "tests/support/LoopbackHttpServer.h"

namespace Skerrow::testing {
namespace {

// "core" holds CoreA; "UI" (capitals) holds Logo, Title and the scene Harbor, needs core.
AssetBundleCatalogBuilder UiAndCore() {
    AssetBundleCatalogBuilder catalog;
    catalog.Add("core", Texts("core", {"assets/core/a.txt"}), std::nullopt,
                {{"CoreA", "assets/core/a.txt"}});
    // The bundle calls itself "ui" while the catalogue entry below is "UI". The difference lets
    // the tests tell the lower-case lookup key from the name as written, which is also the file
    // name.
    tw::AssetBundleBuilder ui = Texts("ui", {"assets/ui/logo.txt", "assets/ui/title.txt"});
    ui.Add("assets/scenes/Harbor.scene", Kind::Scene, R"({"objects":[{"name":"Dock"}]})");
    catalog.Add("UI", ui, std::vector<std::string>{"core"},
                {{"Logo", "assets/ui/logo.txt"},
                 {"Title", "assets/ui/title.txt"},
                 {"Harbor", "assets/scenes/Harbor.scene"}},
                {"Harbor"});
    return catalog;
}

class AssetBundleLoaderTest : public AssetsTest {
  protected:
    // The files must be on disk before attaching, because a missing catalogue is passed over
    // silently and the later loads would just find nothing.
    void AttachUiAndCore() {
        Write(UiAndCore());
        Loader().AttachAssetBundleInfoByFilePath(root);
    }
};

TEST_F(AssetBundleLoaderTest, TheLoaderIsOneObjectForTheWholeRun) {
    AssetBundleLoader* first = AssetBundleLoader::Instance();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, AssetBundleLoader::Instance());
}

TEST_F(AssetBundleLoaderTest, AttachingAFolderStoresLowerCaseInfosAndNamesAsWritten) {
    AttachUiAndCore();
    EXPECT_TRUE(Loader().ContainsAsset("Logo"));
    // Load names are case-sensitive, unlike bundle names, whose infos are stored under the
    // lower-case key.
    EXPECT_FALSE(Loader().ContainsAsset("logo"));
    EXPECT_EQ("UI", Loader().AssetToBundle().at("Logo"));
    ASSERT_EQ(1u, Loader().BundleInfos().count("ui"));
    EXPECT_EQ(0u, Loader().BundleInfos().count("UI"));
    const AssetBundleLoader::BundleInfo& info = Loader().BundleInfos().at("ui");
    EXPECT_EQ("ui", info.BundleName);
    // The path keeps the capitals of the catalogue, since that is how the file is named on a
    // case-sensitive disk. An info attached from a folder has a path and no URL.
    EXPECT_EQ(root + "/Linux/UI", info.BundleFilePath);
    EXPECT_FALSE(info.BundleURL);
    EXPECT_EQ(std::vector<std::string>{"core"}, info.BundleDepend);
    EXPECT_TRUE(Errors().empty());
}

// The count belongs to the opening of a bundle, not to the number of loads: Logo and Title both
// come from ui, yet ui and its dependency core stay at 1.
TEST_F(AssetBundleLoaderTest, SynchronousLoadsOpenABundleOnceWithOneReference) {
    AttachUiAndCore();
    tw::Object* logo = Loader().LoadAsset("Logo", tw::TypeOf<tw::TextAsset>());
    EXPECT_EQ("text of assets/ui/logo.txt", TextOf(logo));
    EXPECT_EQ("text of assets/ui/title.txt",
              TextOf(Loader().LoadAsset("Title", tw::TypeOf<tw::TextAsset>())));
    EXPECT_EQ(1, Count("ui"));
    EXPECT_EQ(1, Count("core"));
    EXPECT_EQ(2u, tw::AssetBundle::GetAllLoadedAssetBundles().size());
    // Another class than the asset's, or an unknown name, gives nothing.
    EXPECT_EQ(nullptr, Loader().LoadAsset("Logo", tw::TypeOf<tw::DataAsset>()));
    // An unknown name is silent here, as the empty error list below confirms; the asynchronous
    // call logs an error for the same name.
    EXPECT_EQ(nullptr, Loader().LoadAsset("Nobody", tw::TypeOf<tw::TextAsset>()));
    EXPECT_EQ(1, Count("ui"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Both requests start before any frame has run, so the second one meets a bundle that is still
// being opened. It must share that opening instead of adding a second reference.
TEST_F(AssetBundleLoaderTest, AsynchronousLoadsCountTheBundleAndEachDependencyOnce) {
    AttachUiAndCore();
    auto first = Loader().LoadAssetAsync<tw::TextAsset>("Logo");
    auto second = Loader().LoadAssetAsync("Title", tw::TypeOf<tw::TextAsset>());
    // Nothing is finished inside the call itself; the work is done while frames run.
    EXPECT_TRUE(first->keepWaiting());
    ASSERT_TRUE(StepUntil([&] { return first->IsDone() && second->IsDone(); }));
    ASSERT_NE(nullptr, first->Asset());
    EXPECT_EQ("text of assets/ui/logo.txt", first->Asset()->Text());
    EXPECT_EQ("text of assets/ui/title.txt", TextOf(second->Asset()));
    EXPECT_EQ(1, Count("ui"));
    EXPECT_EQ(1, Count("core"));
    // From the bundle once it is open: no count changes.
    auto again = Loader().LoadAssetAsync<tw::TextAsset>("Logo");
    ASSERT_TRUE(StepUntil([&] { return again->IsDone(); }));
    // The same object comes back, not a second copy of the asset.
    EXPECT_EQ(first->Asset(), again->Asset());
    EXPECT_EQ(1, Count("ui"));
    EXPECT_EQ(1, Count("core"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AssetBundleLoaderTest, CompletedRequestsRaiseTheirEventOnce) {
    AttachUiAndCore();
    auto request = Loader().LoadAssetAsync<tw::TextAsset>("Logo");
    int raised = 0;
    bool doneInside = false;
    // The handler is added after the request has started but before the first frame, so it cannot
    // miss the completion. It checks from inside that the request is already done and its asset
    // set by the time the event is raised.
    request->SubscribeLoadCompleted(
        AssetLoaderRequest::CompletedHandler([&](AssetLoaderRequest& r) {
            ++raised;
            doneInside = r.IsDone() && r.Asset() != nullptr;
        }));
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    // StepUntil stops as soon as the request is done, so the event has to be raised no later than
    // that same step.
    EXPECT_EQ(1, raised);
    EXPECT_TRUE(doneInside);
    ASSERT_TRUE(request->Assets);
    EXPECT_EQ(1u, request->Assets->size());
}

// A failed request still completes, otherwise a caller waiting on it would hang. Assets is then
// present but empty, and Asset() gives null.
TEST_F(AssetBundleLoaderTest, AnUnknownLoadNameCompletesEmptyWithItsError) {
    AttachUiAndCore();
    auto request = Loader().LoadAssetAsync<tw::TextAsset>("Nobody");
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    ASSERT_TRUE(request->Assets);
    EXPECT_TRUE(request->Assets->empty());
    EXPECT_EQ(nullptr, request->Asset());
    EXPECT_EQ(std::vector<std::string>{"Nobody not in AssetBundleLoader"}, Errors());
}

TEST_F(AssetBundleLoaderTest, ASceneLoadsThroughItsBundleAndBecomesActive) {
    AttachUiAndCore();
    auto request = Loader().LoadSceneAsync("Harbor", tw::LoadSceneMode::Single, true);
    EXPECT_FALSE(request->IsAsset);
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    // A scene request carries no asset even on success; the result is the active scene, so success
    // must be judged there.
    EXPECT_EQ(nullptr, request->Asset());
    tw::Scene* active = tw::SceneManager::GetActiveScene();
    ASSERT_NE(nullptr, active);
    EXPECT_EQ("Harbor", active->GetName());
    ASSERT_EQ(1, active->RootCount());
    EXPECT_EQ("Dock", active->GetRootGameObjects()[0]->GetName());
    EXPECT_EQ(1, Count("ui"));
    EXPECT_TRUE(Errors().empty());
}

// Releasing and closing are separate steps: UncacheAssetBundle only lowers the count, and a bundle
// at 0 stays open until UnloadUnuseAssetBundle runs. The Ref objects turn false once the object
// they point to is destroyed, which is how the test sees that closing a bundle takes its assets
// along.
TEST_F(AssetBundleLoaderTest, ReleasingCountsDownAndUnusedBundlesAreDiscarded) {
    AttachUiAndCore();
    tw::Ref<tw::Object> logo(Loader().LoadAsset("Logo", tw::TypeOf<tw::TextAsset>()));
    tw::Ref<tw::Object> coreA(Loader().LoadAsset("CoreA", tw::TypeOf<tw::TextAsset>()));
    ASSERT_TRUE(logo && coreA);
    // core at 0, ui at 1: only core goes.
    Loader().UncacheAssetBundle("core");
    EXPECT_EQ(0, Count("core"));
    Loader().UnloadUnuseAssetBundle();
    EXPECT_FALSE(coreA);
    EXPECT_TRUE(logo);
    EXPECT_FALSE(Loader().BundleManager().Contains("core"));
    EXPECT_TRUE(IsOpen("ui"));
    // Releasing ui releases what it depends on once its own count reaches 0.
    Loader().LoadAsset("CoreA", tw::TypeOf<tw::TextAsset>());
    EXPECT_EQ(1, Count("core"));
    // The name is given in capitals although the count is kept under "ui"; releasing accepts
    // either.
    Loader().UncacheAssetBundle("UI");
    EXPECT_EQ(0, Count("ui"));
    EXPECT_EQ(0, Count("core"));
    // ui is already at 0, so a second release must not reach core again and push it below 0.
    Loader().UncacheAssetBundle("UI");
    EXPECT_EQ(0, Count("core"));
    Loader().UnloadUnuseAssetBundle();
    EXPECT_FALSE(logo);
    EXPECT_TRUE(tw::AssetBundle::GetAllLoadedAssetBundles().empty());
}

// Discard closes the bundle at once, although its count is still 1 from the load.
TEST_F(AssetBundleLoaderTest, DiscardUnloadsTheBundleWithItsObjects) {
    AttachUiAndCore();
    tw::Ref<tw::Object> logo(Loader().LoadAsset("Logo", tw::TypeOf<tw::TextAsset>()));
    std::shared_ptr<AssetBundleLoader::BundleRef> ref = Loader().GetBundleRef("UI");
    ASSERT_TRUE(ref && ref->Bundle && logo);
    // This second handle tells two effects apart: the field in ref being cleared, and the bundle
    // object itself being destroyed.
    tw::Ref<tw::AssetBundle> bundle = ref->Bundle;
    ref->Discard();
    EXPECT_FALSE(ref->Bundle);
    EXPECT_FALSE(bundle);
    EXPECT_FALSE(logo);
    EXPECT_EQ(nullptr, tw::AssetBundle::FindLoaded("ui"));
}

// The catalogues go together with the bundles, so Logo is unknown afterwards and loading it gives
// null until a catalogue is attached again.
TEST_F(AssetBundleLoaderTest, UnloadAllForgetsEveryCatalogueAndBundle) {
    AttachUiAndCore();
    tw::Ref<tw::Object> logo(Loader().LoadAsset("Logo", tw::TypeOf<tw::TextAsset>()));
    Loader().UnloadAll();
    EXPECT_FALSE(logo);
    EXPECT_FALSE(Loader().ContainsAsset("Logo"));
    EXPECT_TRUE(Loader().BundleInfos().empty());
    EXPECT_EQ(0u, Loader().BundleManager().Count());
    EXPECT_TRUE(tw::AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_EQ(nullptr, Loader().LoadAsset("Logo", tw::TypeOf<tw::TextAsset>()));
}

// Each attach call refuses the other kind of address, but not in the same way: the file call
// ignores an http address silently, while the URL call logs an error for a plain folder.
TEST_F(AssetBundleLoaderTest, FileAddressesAndPlainFoldersAreTakenOnlyTheirOwnWay) {
    Loader().AttachAssetBundleInfoByFilePath("http://127.0.0.1:1/root");
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(Loader().BundleInfos().empty());
    tw::Coroutine attach = Loader().AttachAssetBundleInfoByURL(root);
    // The error is there before any frame has run, and it names the address with the platform
    // folder already added.
    EXPECT_EQ(std::vector<std::string>{root + "/Linux not url"}, Errors());
    // A missing folder reads nothing, silently.
    log.Clear();
    Loader().AttachAssetBundleInfoByFilePath(root + "/nowhere");
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(Loader().BundleInfos().empty());
}

TEST_F(AssetBundleLoaderTest, APlatformWithoutBundlesRaisesAtFirstUse) {
    // Setting an unsupported code must not throw by itself, which is why it stands outside the try
    // block; the error comes when the platform folder is needed.
    RuntimePlatformPath::SetPlatform(16);
    try {
        Loader().AttachAssetBundleInfoByFilePath(root);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Not support platform LinuxEditor", e.what());
    }
}

// The bundles are written to disk first only to obtain the catalogue bytes; the loader is then
// given nothing but the server's address, so everything it loads has come over HTTP.
TEST_F(AssetBundleLoaderTest, CataloguesAndBundlesComeFromALoopbackServer) {
    tw::test::LoopbackHttpServer server;
    ASSERT_TRUE(server.Started());
    AssetBundleCatalogBuilder catalog = UiAndCore();
    Write(catalog);
    // The request path is the attached address, the platform folder and then the bundle name with
    // its capitals, for example /cdn/Linux/UI.
    for (const char* name : {"UI", "core"})
        server.SetReply(std::string("/cdn/Linux/") + name,
                        tw::test::HttpReply::Text(catalog.BundleBytes(name)));
    std::string bytes;
    {
        std::ifstream in(Platform() + "/AssetBundleInfo.bin", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    server.SetReply("/cdn/Linux/AssetBundleInfo.bin", tw::test::HttpReply::Text(bytes));

    Loader().AttachAssetBundleInfoByURL(server.Url("/cdn"));
    // Attaching by URL finishes over several frames, so the test waits for a known load name
    // before it looks at the infos.
    ASSERT_TRUE(StepUntil([&] { return Loader().ContainsAsset("Logo"); }));
    const AssetBundleLoader::BundleInfo& info = Loader().BundleInfos().at("ui");
    EXPECT_EQ(server.Url("/cdn/Linux/UI"), info.BundleURL);
    // The mirror of a folder attachment: here the URL is set and the file path is missing.
    EXPECT_FALSE(info.BundleFilePath);

    // Two requests in one frame open the bundle once.
    auto logo = Loader().LoadAssetAsync<tw::TextAsset>("Logo");
    auto title = Loader().LoadAssetAsync<tw::TextAsset>("Title");
    ASSERT_TRUE(StepUntil([&] { return logo->IsDone() && title->IsDone(); }));
    ASSERT_NE(nullptr, logo->Asset());
    EXPECT_EQ("text of assets/ui/logo.txt", logo->Asset()->Text());
    ASSERT_NE(nullptr, title->Asset());
    EXPECT_EQ(1, Count("ui"));
    EXPECT_EQ(1, Count("core"));
    // The reference count alone would not reveal a bundle that was downloaded twice, so the
    // requests that reached the server are counted as well.
    int bundleRequests = 0;
    for (const auto& r : server.Requests())
        bundleRequests += r.target == "/cdn/Linux/UI" ? 1 : 0;
    EXPECT_EQ(1, bundleRequests);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(AssetBundleLoaderTest, ACatalogueThatCannotBeFetchedLogsAndAddsNothing) {
    tw::test::LoopbackHttpServer server;
    ASSERT_TRUE(server.Started());
    tw::Coroutine attach = Loader().AttachAssetBundleInfoByURL(server.Url("/none"));
    // No load name will ever appear here, so the wait is on the end of the coroutine; it must end
    // on failure too.
    ASSERT_TRUE(StepUntil([&] { return !attach.IsRunning(); }));
    EXPECT_TRUE(Loader().BundleInfos().empty());
    ASSERT_EQ(1u, Errors().size());
    EXPECT_NE(std::string::npos, Errors()[0].find("404")) << Errors()[0];
}

// The infos are added directly from the archive, which skips fetching the catalogue, so the
// failure happens in the bundle download. The last argument, true, makes the base address a URL
// rather than a folder.
TEST_F(AssetBundleLoaderTest, AFailedDownloadLogsTheRequestErrorAndCompletesEmpty) {
    tw::test::LoopbackHttpServer server;
    ASSERT_TRUE(server.Started());
    AssetBundleCatalogBuilder catalog = UiAndCore();
    ABInfoArchive archive = catalog.Archive();
    Loader().AddAssetBundleInfo(archive, server.Url("/gone/Linux"), true);
    auto logo = Loader().LoadAssetAsync<tw::TextAsset>("Logo");
    ASSERT_TRUE(StepUntil([&] { return logo->IsDone(); }));
    EXPECT_EQ(nullptr, logo->Asset());
    ASSERT_EQ(1u, Errors().size());
    EXPECT_NE(std::string::npos, Errors()[0].find("404")) << Errors()[0];
    // A failed download must leave no reference behind, since no later release would match it.
    EXPECT_EQ(0, Count("ui"));
}

// The folder named here has no bundle files, so opening fails on the immediate and the
// asynchronous path alike. Neither may leave a count behind, and the second attempt starts as
// cleanly as the first.
TEST_F(AssetBundleLoaderTest, AFailedOpenAddsNoReference) {
    AssetBundleCatalogBuilder catalog = UiAndCore();
    Loader().AddAssetBundleInfo(catalog.Archive(), root + "/empty", false);
    EXPECT_EQ(nullptr, Loader().LoadAsset("Logo", tw::TypeOf<tw::TextAsset>()));
    EXPECT_EQ(0, Count("ui"));
    // Its dependency is not opened either.
    EXPECT_FALSE(Loader().BundleManager().Contains("core"));
    auto request = Loader().LoadAssetAsync<tw::TextAsset>("Logo");
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(nullptr, request->Asset());
    EXPECT_EQ(0, Count("ui"));
}

// a needs b and b needs a, so loading and releasing must both stop on a bundle they have already
// dealt with, or they would recurse without end.
TEST_F(AssetBundleLoaderTest, ADependencyCycleEndsOnEveryPath) {
    AssetBundleCatalogBuilder catalog;
    catalog.Add("a", Texts("a", {"a.txt"}), std::vector<std::string>{"b"}, {{"A", "a.txt"}});
    catalog.Add("b", Texts("b", {"b.txt"}), std::vector<std::string>{"a"}, {{"B", "b.txt"}});
    Write(catalog);
    Loader().AttachAssetBundleInfoByFilePath(root);
    EXPECT_NE(nullptr, Loader().LoadAsset("A", tw::TypeOf<tw::TextAsset>()));
    EXPECT_EQ(1, Count("a"));
    EXPECT_EQ(1, Count("b"));
    // Releasing a takes it to 0 and passes on to b, which also reaches 0. b then leads back to a,
    // which has nothing left to give up.
    Loader().UncacheAssetBundle("a");
    EXPECT_EQ(0, Count("a"));
    EXPECT_EQ(0, Count("b"));
    // Starts the asynchronous half from nothing, so its counts are not mixed with those of the
    // first half.
    Loader().UnloadAll();
    Loader().AttachAssetBundleInfoByFilePath(root);
    auto request = Loader().LoadAssetAsync<tw::TextAsset>("B");
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    EXPECT_NE(nullptr, request->Asset());
    // The dependency routine counts an open bundle too: b once as asked for, once as a's
    // dependency.
    EXPECT_EQ(2, Count("b"));
    EXPECT_EQ(1, Count("a"));
}

// X is listed under "Foo" and Y under "foo". Both names lead to the single key "foo", so the two
// loads share one reference object and leave its count at 1. The one bundle has to contain both
// x.txt and y.txt for this to work.
TEST_F(AssetBundleLoaderTest, NamesDifferingOnlyInCaseShareOneReferenceObject) {
    AssetBundleCatalogBuilder catalog;
    catalog.Add("Foo", Texts("foo", {"x.txt", "y.txt"}), std::nullopt, {{"X", "x.txt"}});
    Write(catalog);
    Loader().AttachAssetBundleInfoByFilePath(root);
    ABInfoArchive second;
    auto entity = std::make_shared<ABInfoEntity>();
    entity->LoadNameToFullName = Dict({{"Y", "y.txt"}});
    second.Entitys.Add("foo", entity);
    // The info under "foo" now points to a file spelled in lower case, which does not exist yet;
    // the copy below supplies it. copy_file fails on an existing target, so this test needs a disk
    // that tells Foo from foo.
    Loader().AddAssetBundleInfo(second, Platform(), false);
    // The second catalogue's "foo" replaced the info; both names reach one bundle file.
    std::filesystem::copy_file(Platform() + "/Foo", Platform() + "/foo");
    EXPECT_NE(nullptr, Loader().LoadAsset("X", tw::TypeOf<tw::TextAsset>()));
    EXPECT_NE(nullptr, Loader().LoadAsset("Y", tw::TypeOf<tw::TextAsset>()));
    EXPECT_EQ(1u, Loader().BundleManager().Count());
    EXPECT_EQ(1, Count("foo"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(AssetBundleLoaderTest, BadCatalogueEntriesAreSkippedWithAnError) {
    ABInfoArchive archive;
    archive.Entitys.Add("lost", nullptr);
    // Names that cannot serve as a plain relative path: empty, absolute, climbing with "..",
    // containing a space, and containing a backslash. Together with the null entry they make the
    // six expected errors.
    for (const char* name : {"", "/abs", "a/../b", "sp ace", "back\\slash"}) {
        auto e = std::make_shared<ABInfoEntity>();
        e->LoadNameToFullName.Add(std::string("L") + name, "p");
        archive.Entitys.Add(name, e);
    }
    // An entry with no dependencies, load names or scenes is still valid; its dependency list
    // stays missing and does not become an empty one.
    archive.Entitys.Add("bare", std::make_shared<ABInfoEntity>());
    Loader().AddAssetBundleInfo(archive, root, false);
    EXPECT_EQ(6u, Errors().size());
    EXPECT_EQ("AssetBundle catalogue: the entry lost is missing", Errors().front());
    ASSERT_EQ(1u, Loader().BundleInfos().size());
    EXPECT_FALSE(Loader().BundleInfos().at("bare").BundleDepend);
    // A skipped bundle's load names lead nowhere.
    log.Clear();
    // The load name is registered even though its bundle was refused, so the failure appears at
    // the bundle step. The immediate and the asynchronous call word that error differently.
    EXPECT_EQ(nullptr, Loader().LoadAsset("L/abs", tw::TypeOf<tw::TextAsset>()));
    EXPECT_EQ(std::vector<std::string>{"Cache AssetBundle, Can`t found /abs"}, Errors());
    log.Clear();
    auto request = Loader().LoadAssetAsync<tw::TextAsset>("Lsp ace");
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(std::vector<std::string>{"can't found sp ace AssetBundle"}, Errors());
}

// "Shared" occurs in both bundles. The infos are stored before the names are checked, so both
// remain after the exception, but not even the unique name "only-one" is taken over.
TEST_F(AssetBundleLoaderTest, ARepeatedLoadNameFailsAfterTheInfosAndBeforeAnyName) {
    ABInfoArchive archive;
    for (const char* name : {"one", "two"}) {
        auto e = std::make_shared<ABInfoEntity>();
        e->LoadNameToFullName = Dict({{std::string("only-") + name, "p"}, {"Shared", "p"}});
        archive.Entitys.Add(name, e);
    }
    EXPECT_THROW(Loader().AddAssetBundleInfo(archive, root, false), std::invalid_argument);
    EXPECT_EQ(2u, Loader().BundleInfos().size());
    EXPECT_FALSE(Loader().ContainsAsset("only-one"));
    EXPECT_FALSE(Loader().ContainsAsset("Shared"));
}

// The routine runs for one frame and ends without opening anything, so the bundle manager does not
// know ui afterwards.
TEST_F(AssetBundleLoaderTest, TheWebCacheStepOnlyWaitsAFrame) {
    AttachUiAndCore();
    tw::Coroutine wait = CoroutineManager::Start(Loader().CacheAssetBundleByWWW("UI"));
    EXPECT_TRUE(wait.IsRunning());
    Step();
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_FALSE(Loader().BundleManager().Contains("ui"));
}

}  // namespace
}  // namespace Skerrow::testing

namespace Skerrow::testing {
namespace {

// Catalogue files whose flags mark parts missing.
struct MissingCase {
    const char* name;
    // A std::string and not a C string, because the contents include zero bytes that must count
    // towards the length.
    std::string bytes;
    size_t infos;
    int errors;
};

// AssetsTest already brings in the test base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring that base in a second time.
class CatalogueMissingPartsTest : public AssetsTest,
                                  public ::testing::WithParamInterface<MissingCase> {};

TEST_P(CatalogueMissingPartsTest, AttachesWhatIsThere) {
    const MissingCase& c = GetParam();
    std::filesystem::create_directories(Platform());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader reads it.
    std::ofstream(Platform() + "/AssetBundleInfo.bin", std::ios::binary) << c.bytes;
    Loader().AttachAssetBundleInfoByFilePath(root);
    EXPECT_EQ(c.infos, Loader().BundleInfos().size());
    EXPECT_EQ(c.errors, static_cast<int>(Errors().size()));
    EXPECT_TRUE(Loader().AssetToBundle().empty());
}

using namespace std::string_literals;

// The s suffix keeps the zero bytes and the full length of each literal. Two literals are split
// before "a" and "b" because a hex escape takes in every hex digit that follows: "\x01a" would be
// one byte, not two.
INSTANTIATE_TEST_SUITE_P(Flags, CatalogueMissingPartsTest,
                         ::testing::Values(MissingCase{"NoEntitys", "\x00\x01"s, 0, 0},
                                           MissingCase{"NoEntity",
                                                       "\x00\x00\x01\x00\x00\x00\x01\x01"
                                                       "a\x01"s,
                                                       0, 1},
                                           MissingCase{"NoDependMapOrScenes",
                                                       "\x00\x00\x01\x00\x00\x00\x01\x01"
                                                       "b\x00\x00\x01\x01\x01"s,
                                                       1, 0}),
                         [](const ::testing::TestParamInfo<MissingCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
}  // namespace Skerrow::testing
