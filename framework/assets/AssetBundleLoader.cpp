/*
 * Turns attached catalogues into lookup tables and uses them to open bundles and fetch assets or
 * scenes. A load name leads through mAssetToBundle to a bundle name, through GetBundleRef to a
 * counted BundleRef and, for assets, through mAssetToFullPath to the path inside the bundle.
 * LoadAsset opens what it needs within the call, while the asynchronous loads run as routines that
 * suspend and coordinate through the Opening flag of the shared BundleRef. A catalogue has to be
 * attached before its names can be loaded, and again after UnloadAll, which empties the tables.
 */
#include "framework/assets/AssetBundleLoader.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "framework/assets/RuntimePlatformPath.h"
#include "framework/core/CoroutineManager.h"
#include "framework/core/PathExtension.h"

namespace Skerrow {

namespace {

// Gives bundle names one spelling as keys: AddAssetBundleInfo stores under it and GetBundleRef
// searches under it, so "UI/Main" and "ui/main" reach the same entry.
std::string Lower(std::string_view rText) {
    std::string out(rText);
    // The cast to unsigned char matters for bytes above 127: passed on as negative values they
    // would make tolower undefined.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A bundle name becomes a path and an address: plain relative names only.
bool IsSafeBundleName(std::string_view rName) {
    if (rName.empty() || rName.front() == '/')
        return false;
    // Colon, backslash, percent sign and blank all fail this test, so a name cannot bring in a
    // scheme, a drive or an escape.
    for (char c : rName) {
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' ||
                  c == '/';
        if (!ok)
            return false;
    }
    // Compares whole parts between slashes: "a/../b" is refused at its second part, while "a..b"
    // passes as a single part. The loop bound includes the size because a name ending in a slash,
    // such as "a/", leaves start at 2, where the last part is empty and the search ends the loop.
    size_t start = 0;
    while (start <= rName.size()) {
        size_t end = rName.find('/', start);
        std::string_view part =
            rName.substr(start, end == std::string_view::npos ? end : end - start);
        if (part == "..")
            return false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}

// A missing list is walked as an empty one.
std::vector<std::string> DependOf(const std::optional<std::vector<std::string>>& rDepend) {
    return rDepend ? *rDepend : std::vector<std::string>();
}

}  // namespace

// The handle is cleared after the unload, so a later load finds no open bundle and opens it anew.
// A ref that was never opened has nothing to unload.
void AssetBundleLoader::BundleRef::Discard() {
    if (tw::AssetBundle* bundle = Bundle.Get())
        bundle->Unload();
    Bundle = tw::Ref<tw::AssetBundle>();
}

void AssetBundleLoader::AttachAssetBundleInfoByFilePath(const std::string& rRootPath) {
    const std::string root = PathExtension::Combine({rRootPath, RuntimePlatformPath::Path()});
    const std::string file = PathExtension::Combine({root, ABInfoArchive::BinaryFileName});
    // An address is passed over here without a log; those go through AttachAssetBundleInfoByURL.
    if (file.find("://") != std::string::npos)
        return;
    std::shared_ptr<ABInfoArchive> archive = ABInfoArchive::StaticLoadArchive(file);
    if (!archive)
        return;
    AddAssetBundleInfo(*archive, root, false);
}

// The tables are filled only after the catalogue has arrived, so a caller that needs the new names
// waits for the returned coroutine first.
tw::Coroutine AssetBundleLoader::AttachAssetBundleInfoByURL(const std::string& rRootURLOrPath) {
    return CoroutineManager::Start(HandleAttachAssetBundleInfo(
        PathExtension::Combine({rRootURLOrPath, RuntimePlatformPath::Path()})));
}

tw::Routine AssetBundleLoader::HandleAttachAssetBundleInfo(std::string rRootURL) {
    // Shares ownership of the singleton for the routine's lifetime: the members used after a wait
    // stay valid even if GInstance is reset in the meantime.
    std::shared_ptr<AssetBundleLoader> keep = GInstance;
    const std::string url = PathExtension::Combine({rRootURL, ABInfoArchive::BinaryFileName});
    if (url.find("://") == std::string::npos) {
        tw::Log::Error(tw::Format("{0} not url", rRootURL));
        co_return;
    }
    auto archive = std::make_shared<ABInfoArchive>();
    tw::Coroutine load = archive->LoadArchiveByWWW(url, nullptr);
    co_await load;
    AddAssetBundleInfo(*archive, rRootURL, true);
}

void AssetBundleLoader::AddAssetBundleInfo(const ABInfoArchive& rABInfoArchive,
                                           const std::string& rRootPath, bool bIsUrl) {
    // A bad entry is logged and passed over, and the loop goes on with the remaining ones.
    for (const auto& [name, entity] : rABInfoArchive.Entitys) {
        if (!entity) {
            tw::Log::Error(tw::Format("AssetBundle catalogue: the entry {0} is missing", name));
            continue;
        }
        if (!IsSafeBundleName(name)) {
            tw::Log::Error(
                tw::Format("AssetBundle catalogue: the bundle name \"{0}\" is not a "
                           "plain relative name",
                           name));
            continue;
        }
        BundleInfo info;
        info.BundleName = Lower(name);
        info.BundleDepend = entity->Depend;
        // Built from the name as the catalogue spells it, not from the lower-case key: under the
        // root "data", "UI/Main" gets the key "ui/main" but the location "data/UI/Main". A
        // case-sensitive file system or server would not find the lower-case form.
        const std::string where = PathExtension::Combine({rRootPath, name});
        if (bIsUrl)
            info.BundleURL = where;
        else
            info.BundleFilePath = where;
        mBundleInfos[info.BundleName] = std::move(info);
    }
    // Both raise on a load name repeated inside this catalogue, before any is stored.
    ABInfoArchive::TextDictionary toBundle = rABInfoArchive.GenerateAssetToBundle();
    ABInfoArchive::TextDictionary toFullPath = rABInfoArchive.GenerateAssetToFullPath();
    // Assignment lets the catalogue attached last win: if an earlier one maps "hero" to bundle "a"
    // and this one maps it to "b", "hero" now loads from "b". The full path is replaced in the
    // same way, so the two tables stay in step.
    for (auto& [loadName, bundle] : toBundle)
        mAssetToBundle[loadName] = bundle;
    for (auto& [loadName, fullPath] : toFullPath)
        mAssetToFullPath[loadName] = fullPath;
}

// Load names are matched exactly, letter case included, unlike bundle names.
bool AssetBundleLoader::ContainsAsset(const std::string& rAssetPath) const {
    return mAssetToBundle.count(rAssetPath) != 0;
}

std::shared_ptr<AssetBundleLoader::BundleRef> AssetBundleLoader::GetBundleRef(
    const std::string& rAssetBundleName) {
    // The catalogue data is consulted before the manager, so no ref is created for a bundle that
    // nothing describes; null tells the caller the name is unknown.
    const std::string key = Lower(rAssetBundleName);
    auto info = mBundleInfos.find(key);
    if (info == mBundleInfos.end())
        return nullptr;
    std::shared_ptr<BundleRef> ref;
    if (mBundleManager.GetOrCreateObject(key, ref) && ref)
        ref->Info = info->second;
    return ref;
}

tw::Object* AssetBundleLoader::LoadAsset(const std::string& rAssetPath,
                                         const tw::TypeInfo* rAssetType) {
    auto bundle = mAssetToBundle.find(rAssetPath);
    if (bundle == mAssetToBundle.end())
        return nullptr;
    std::shared_ptr<BundleRef> ref = CacheAssetBundle(bundle->second);
    // CacheAssetBundle also returns a ref when the bundle failed to open, so the ref and its
    // handle both need testing.
    if (!ref || !ref->Bundle)
        return nullptr;
    return ref->Bundle->LoadAsset(mAssetToFullPath[rAssetPath], rAssetType);
}

std::shared_ptr<AssetBundleLoader::BundleRef> AssetBundleLoader::CacheAssetBundle(
    const std::string& rAssetBundleName) {
    // Starts empty for each outside call and holds the bundles on the current path of the
    // dependency walk.
    std::vector<std::string> chain;
    return CacheAssetBundleChain(rAssetBundleName, chain);
}

// Opens the bundle, then its dependencies depth first, and counts one reference at the end. When
// the open fails, the ref comes back with an empty handle, no dependency is visited and nothing is
// counted.
std::shared_ptr<AssetBundleLoader::BundleRef> AssetBundleLoader::CacheAssetBundleChain(
    const std::string& rAssetBundleName, std::vector<std::string>& rChain) {
    std::shared_ptr<BundleRef> ref = GetBundleRef(rAssetBundleName);
    if (!ref) {
        tw::Log::Error(tw::Format("Cache AssetBundle, Can`t found {0}", rAssetBundleName));
        return nullptr;
    }
    // A bundle that is already open is returned as it is, with no dependency walk and no further
    // reference.
    if (ref->Bundle)
        return ref;
    // A dependency cycle whose bundle did not open would otherwise recurse forever.
    if (std::find(rChain.begin(), rChain.end(), ref->BundleName()) != rChain.end())
        return ref;
    tw::AssetBundle* bundle =
        tw::AssetBundle::LoadFromFile(ref->BundleFilePath().value_or(std::string()));
    if (!bundle)
        return ref;
    // Stored before the dependencies are walked: if A needs B and B needs A, the walk returns to
    // A, finds it open and stops there.
    ref->Bundle = tw::Ref<tw::AssetBundle>(bundle);
    rChain.push_back(ref->BundleName());
    for (const std::string& depend : DependOf(ref->BundleDepend()))
        CacheAssetBundleChain(depend, rChain);
    // Taken off again so the chain holds ancestors only: when B and C both need D, visiting D
    // under C is not mistaken for a cycle.
    rChain.pop_back();
    ref->Increment();
    return ref;
}

void AssetBundleLoader::UncacheAssetBundle(const std::string& rAssetBundleName) {
    std::shared_ptr<BundleRef> ref = GetBundleRef(rAssetBundleName);
    if (!ref)
        return;
    // Only the step from 1 to 0 releases the dependencies, so a cycle ends.
    if (ref->ReferenceCount() == 0)
        return;
    // With A at 2, one call leaves A at 1 and its dependencies untouched; the next takes A to 0
    // and lowers each dependency by one.
    if (ref->Decrement() == 0) {
        for (const std::string& depend : DependOf(ref->BundleDepend()))
            UncacheAssetBundle(depend);
    }
}

// The caller makes the request and passes it in, so a typed TAssetLoaderRequest can be returned to
// the user while the routine works on the base class.
void AssetBundleLoader::StartLoad(const std::shared_ptr<AssetLoaderRequest>& rRequest,
                                  const std::string& rAssetPath, const tw::TypeInfo* rAssetType) {
    CoroutineManager::Start(HandleLoadAssetAsync(rRequest, rAssetPath, rAssetType));
}

std::shared_ptr<AssetLoaderRequest> AssetBundleLoader::LoadAssetAsync(
    const std::string& rAssetPath, const tw::TypeInfo* rAssetType) {
    auto request = std::make_shared<AssetLoaderRequest>();
    StartLoad(request, rAssetPath, rAssetType);
    return request;
}

std::shared_ptr<AssetLoaderRequest> AssetBundleLoader::LoadSceneAsync(const std::string& rSceneName,
                                                                      tw::LoadSceneMode rSceneMode,
                                                                      bool bIsActiveScene) {
    auto request = std::make_shared<AssetLoaderRequest>();
    // The routine reads these fields to choose the scene branch, so they are set before StartLoad.
    request->IsAsset = false;
    request->SceneMode = rSceneMode;
    request->IsActiveScene = bIsActiveScene;
    StartLoad(request, rSceneName, nullptr);
    return request;
}

// Reports through rOpened, which the caller shares and reads once the wait is over. If another
// routine is already opening the bundle, this one waits and reports that result; otherwise it
// opens the bundle itself, preferring the address to the file path when both are set.
tw::Routine AssetBundleLoader::OpenAsync(std::shared_ptr<BundleRef> rRef,
                                         std::shared_ptr<bool> rOpened, bool bLogMissingSource) {
    *rOpened = false;
    if (rRef->Opening) {
        // Awaited from a local: temporaries inside a wait expression are not safe here.
        tw::WaitWhile opening{[ref = rRef] { return ref->Opening; }};
        co_await std::move(opening);
        *rOpened = static_cast<bool>(rRef->Bundle);
        co_return;
    }
    tw::AssetBundle* bundle = nullptr;
    // No wait lies between the test of Opening above and this line, so of several routines on the
    // main thread just one gets to open the bundle.
    rRef->Opening = true;
    if (rRef->BundleURL()) {
        std::shared_ptr<tw::HttpOperation> op = tw::Http::Get(*rRef->BundleURL());
        co_await op;
        if (!op->Response().Ok()) {
            tw::Log::Error(op->Response().error);
        } else {
            bundle = tw::AssetBundle::LoadFromMemory(op->Response().body, *rRef->BundleURL());
        }
    } else if (rRef->BundleFilePath()) {
        auto op = tw::AssetBundle::LoadFromFileAsync(*rRef->BundleFilePath());
        co_await op;
        bundle = op->Bundle();
    } else if (bLogMissingSource) {
        tw::Log::Error(tw::Format("AssetBundle({0}) invalid URL/FilePath", rRef->BundleName()));
    }
    // Reached after a failed open as well, otherwise the routines waiting on the flag would not go
    // on. The handle is settled below without another wait, so they resume to its final state.
    rRef->Opening = false;
    // The synchronous path may have opened it meanwhile; keep that one.
    if (rRef->Bundle) {
        // The comparison covers a load that hands back the very bundle already held; unloading it
        // would pull it from under its users.
        if (bundle && bundle != rRef->Bundle.Get())
            bundle->Unload();
    } else if (bundle) {
        rRef->Bundle = tw::Ref<tw::AssetBundle>(bundle);
    }
    *rOpened = static_cast<bool>(rRef->Bundle);
}

// Finds the bundle, opens it with its dependencies if needed, then loads the asset or scene. Each
// way out calls LoadCompleted once, with an empty result on failure, so whoever waits on the
// request is released.
tw::Routine AssetBundleLoader::HandleLoadAssetAsync(std::shared_ptr<AssetLoaderRequest> rRequest,
                                                    std::string rAssetPath,
                                                    const tw::TypeInfo* rAssetType) {
    std::shared_ptr<AssetBundleLoader> keep = GInstance;
    auto bundleName = mAssetToBundle.find(rAssetPath);
    if (bundleName == mAssetToBundle.end()) {
        tw::Log::Error(tw::Format("{0} not in AssetBundleLoader", rAssetPath));
        rRequest->LoadCompleted({});
        co_return;
    }
    // Copied out because the table may change during the waits below, which would leave the
    // iterator dangling.
    const std::string name = bundleName->second;
    std::shared_ptr<BundleRef> ref = GetBundleRef(name);
    if (!ref) {
        tw::Log::Error(tw::Format("can't found {0} AssetBundle", name));
        rRequest->LoadCompleted({});
        co_return;
    }
    if (!ref->Bundle) {
        // Read before OpenAsync runs, since the flag is down again when it ends and no longer
        // shows who did the opening.
        const bool waitedForOther = ref->Opening;
        auto opened = std::make_shared<bool>(false);
        tw::Routine open = OpenAsync(ref, opened, true);
        co_await std::move(open);
        if (!*opened) {
            rRequest->LoadCompleted({});
            co_return;
        }
        // The routine that opened it loads the dependencies and counts the reference.
        if (!waitedForOther) {
            // The routine holds its own copy of the list, so a change to ref->Info during the
            // waits does not disturb the loop. Dependencies are loaded one after another, in list
            // order.
            const std::vector<std::string> depends = DependOf(ref->BundleDepend());
            for (const std::string& depend : depends) {
                tw::Coroutine wait = CoroutineManager::Start(CacheBundleDependByWWW(depend));
                co_await wait;
            }
            ref->Increment();
        }
    }
    if (rRequest->IsAsset) {
        // Tested again because the waits above give other code the chance to discard the bundle,
        // for example through UnloadAll.
        tw::AssetBundle* bundle = ref->Bundle.Get();
        if (!bundle) {
            rRequest->LoadCompleted({});
            co_return;
        }
        auto op = bundle->LoadAssetAsync(mAssetToFullPath[rAssetPath], rAssetType);
        co_await op;
        rRequest->LoadCompleted({tw::Ref<tw::Object>(op->Asset())});
    } else {
        // Scenes are requested from the scene manager by load name rather than through the bundle
        // handle; the bundle only has to be open by now.
        auto op = tw::SceneManager::LoadSceneAsync(rAssetPath, rRequest->SceneMode);
        co_await op;
        if (rRequest->IsActiveScene) {
            if (tw::Scene* scene = tw::SceneManager::GetSceneByName(rAssetPath))
                tw::SceneManager::SetActiveScene(scene);
        }
        rRequest->LoadCompleted({});
    }
}

// Counts one reference per successful call, even when the bundle was open before: two bundles that
// need D leave it at 2. A dependency that is unknown or does not open ends this routine uncounted,
// and the parent load goes on. Cycles end because a bundle's handle is set before its own
// dependencies are started.
tw::Routine AssetBundleLoader::CacheBundleDependByWWW(std::string rAssetBundleName) {
    std::shared_ptr<AssetBundleLoader> keep = GInstance;
    std::shared_ptr<BundleRef> ref = GetBundleRef(rAssetBundleName);
    if (!ref)
        co_return;
    if (!ref->Bundle) {
        const bool waitedForOther = ref->Opening;
        auto opened = std::make_shared<bool>(false);
        tw::Routine open = OpenAsync(ref, opened, false);
        co_await std::move(open);
        if (!*opened)
            co_return;
        if (!waitedForOther) {
            const std::vector<std::string> depends = DependOf(ref->BundleDepend());
            for (const std::string& depend : depends) {
                tw::Coroutine wait = CoroutineManager::Start(CacheBundleDependByWWW(depend));
                co_await wait;
            }
        }
    }
    ref->Increment();
}

tw::Routine AssetBundleLoader::CacheAssetBundleByWWW(std::string rAssetBundleName) {
    (void)rAssetBundleName;
    co_await tw::WaitForNextFrame{};
}

void AssetBundleLoader::UnloadUnuseAssetBundle() {
    mBundleManager.DiscardReferenceEmpty();
}

// ContainsAsset is false for every name afterwards, so AssetLoader turns to the resource folder
// until a catalogue is attached again.
void AssetBundleLoader::UnloadAll() {
    mAssetToBundle.clear();
    mAssetToFullPath.clear();
    mBundleInfos.clear();
    mBundleManager.DiscardAllAndClear();
}

}  // namespace Skerrow
