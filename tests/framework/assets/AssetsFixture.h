/*
 * Gives the asset tests a fresh engine, a temporary root folder and a bundle loader, along with
 * helpers to build bundles and inspect the outcome. A test writes or serves a catalogue, starts
 * some work on the loader and then drives frames with Step() or StepUntil(), since pending
 * resource and HTTP work is pumped from the frame. Reference counts and captured errors then show
 * what happened. Several things touched here are process-wide, such as the platform, the copy
 * hooks, the loader instance and the open bundles, so TearDown() puts them back for the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/FrameStep.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Http.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetBundleBuilder.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/ComponentCopy.h"
#include "framework/assets/AssetBundleCatalogBuilder.h"
#include "framework/assets/AssetBundleLoader.h"
#include "framework/assets/AssetsRegistration.h"
#include "framework/assets/RuntimePlatformPath.h"
#include "framework/core/CoroutineManager.h"
#include "tests/framework/core/TempResources.h"

namespace Skerrow::testing {

using Kind = tw::AssetBundleEntryKind;

inline ABInfoEntity::TextDictionary Dict(
    std::initializer_list<std::pair<std::string, std::string>> rPairs) {
    // Pairs go in one by one through Add, in the order they are written.
    ABInfoEntity::TextDictionary out;
    for (const auto& [k, v] : rPairs)
        out.Add(k, v);
    return out;
}

// A bundle of text assets whose texts name their full paths.
inline tw::AssetBundleBuilder Texts(const std::string& rName,
                                    const std::vector<std::string>& rFullPaths) {
    tw::AssetBundleBuilder b(rName);
    // The text is derived from the path, so a test can tell which entry it got: "a/b.txt" holds
    // "text of a/b.txt".
    for (const std::string& path : rFullPaths)
        b.Add(path, Kind::Text, "text of " + path);
    return b;
}

inline std::string TextOf(tw::Object* rObject) {
    auto* text = dynamic_cast<tw::TextAsset*>(rObject);
    return text ? text->Text() : "<none>";
}

// The loader with its protected steps open to the tests.
struct TestLoader : AssetBundleLoader {
    using AssetBundleLoader::AddAssetBundleInfo;
    using AssetBundleLoader::CacheAssetBundle;
    using AssetBundleLoader::CacheAssetBundleByWWW;
    using AssetBundleLoader::GetBundleRef;
    using AssetBundleLoader::UncacheAssetBundle;
};

// A fresh engine per test on a manual clock, resource and HTTP pumps in the frame, a
// temporary root folder, and a fresh bundle loader.
class AssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterAssetTypes();
        // Copies of templates take their components' saved fields.
        mPreviousHooks = tw::InstalledComponentCopyHooks();
        tw::InstallFieldCopyHooks();
        // Fixes the folder name that Platform() spells out as "/Linux", whatever machine runs the
        // tests.
        RuntimePlatformPath::SetPlatform(RuntimePlatformPath::kLinuxPlayer);
        app = std::make_unique<tw::Application>(tw::AppOptions{}, clock);
        // Without this callback and the HTTP one below, frames would pass but pending loads and
        // requests would not be pumped by them.
        app->AddStepCallback(tw::FrameStep::Input, [] { tw::Resources::ProcessPending(); });
        tw::Http::AttachTo(*app);
        root = tw::testing::FreshTempDir("tw_assets_").string();
        // Drops an instance left by an earlier test, before the new loader is made.
        AssetBundleLoader::DestroyInstance();
        loader = std::make_unique<TestLoader>();
    }
    void TearDown() override {
        // Routines that still run hold the loader: the engine ends them first.
        app.reset();
        // The order is spelled out because the member destructors would run the other way round:
        // loader is declared after app and would be destroyed first.
        loader.reset();
        AssetBundleLoader::DestroyInstance();
        tw::InstallComponentCopyHooks(mPreviousHooks);
        tw::AssetBundle::UnloadAllAssetBundles();
        RuntimePlatformPath::SetPlatform(RuntimePlatformPath::kLinuxPlayer);
        // With an error code the clean-up reports failure there instead of throwing out of
        // TearDown().
        std::error_code ec;
        // A test may have taken permissions away from the root; they are given back so that the
        // folder can be removed.
        std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root, ec);
    }

    TestLoader& Loader() const { return *loader; }

    void Step() { app->Frame(); }
    // Frames until the predicate holds (HTTP gets real time to answer); false after 10 s.
    bool StepUntil(const std::function<bool()>& rDone) {
        // Measured in real time and not on the manual clock that drives the application.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The predicate is asked before the time limit, so a condition that already holds costs no
        // frame.
        while (!rDone()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            if (tw::Http::PendingCount() > 0)
                tw::Http::WaitAndProcess(5);
            Step();
        }
        return true;
    }

    // root/Linux, where catalogues and bundles of this platform lie.
    std::string Platform() const { return root + "/Linux"; }

    void Write(const AssetBundleCatalogBuilder& rCatalog) {
        std::string error;
        // A fatal failure here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(rCatalog.WriteTo(Platform(), error)) << error;
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : log.Entries())
            if (e.level == tw::LogLevel::Error)
                out.push_back(e.text);
        return out;
    }
    int Count(const std::string& rBundle) const {
        auto ref = Loader().BundleManager().Get(rBundle);
        // -1 means that the bundle is unknown to the manager, which differs from a known bundle
        // whose count is 0.
        return ref ? ref->ReferenceCount() : -1;
    }
    bool IsOpen(const std::string& rBundle) const {
        auto ref = Loader().BundleManager().Get(rBundle);
        // A bundle can be known to the manager without being loaded, so both parts are checked.
        return ref && ref->Bundle;
    }

    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    std::unique_ptr<TestLoader> loader;
    std::string root;
    tw::LogCapture log;
    // The hooks found by SetUp(), held until TearDown() installs them again.
    tw::ComponentCopyHooks mPreviousHooks;
};

}  // namespace Skerrow::testing
