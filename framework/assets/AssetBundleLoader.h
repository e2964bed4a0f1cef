#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/AssetBundle.h"
#include "framework/assets/ABInfoArchive.h"
#include "framework/assets/AssetLoaderRequest.h"
#include "framework/core/ReferenceObject.h"
#include "framework/core/TReferenceManager.h"
#include "framework/core/TSingleton.h"

namespace Skerrow {

// Attaches bundle catalogues from folders or web addresses and loads assets and scenes by
// their load names from the bundles that hold them, with their dependencies, counting
// references per bundle. Main thread only; the asynchronous work runs as routines on the
// shared routine host.
class AssetBundleLoader : public TSingleton<AssetBundleLoader> {
  public:
    struct BundleInfo {
        std::string BundleName;  // lower case
        std::optional<std::string> BundleFilePath;
        std::optional<std::string> BundleURL;
        std::optional<std::vector<std::string>> BundleDepend;
    };

    class BundleRef : public ReferenceObject {
      public:
        BundleRef(std::string rName, ReferenceManager* rManager)
            : ReferenceObject(std::move(rName), rManager) {}

        tw::Ref<tw::AssetBundle> Bundle;
        BundleInfo Info;
        // Set while a routine opens the bundle: others wait rather than open it twice.
        bool Opening = false;

        const std::string& BundleName() const { return Info.BundleName; }
        const std::optional<std::string>& BundleFilePath() const { return Info.BundleFilePath; }
        const std::optional<std::string>& BundleURL() const { return Info.BundleURL; }
        const std::optional<std::vector<std::string>>& BundleDepend() const {
            return Info.BundleDepend;
        }

        // Unloads the bundle with every object loaded from it.
        void Discard() override;
    };

    AssetBundleLoader() = default;

    void AttachAssetBundleInfoByFilePath(const std::string& rRootPath);
    tw::Coroutine AttachAssetBundleInfoByURL(const std::string& rRootURLOrPath);

    bool ContainsAsset(const std::string& rAssetPath) const;
    tw::Object* LoadAsset(const std::string& rAssetPath, const tw::TypeInfo* rAssetType);
    std::shared_ptr<AssetLoaderRequest> LoadAssetAsync(const std::string& rAssetPath,
                                                       const tw::TypeInfo* rAssetType);
    template <class T>
    std::shared_ptr<TAssetLoaderRequest<T>> LoadAssetAsync(const std::string& rAssetPath) {
        auto request = std::make_shared<TAssetLoaderRequest<T>>();
        StartLoad(request, rAssetPath, tw::TypeOf<T>());
        return request;
    }
    std::shared_ptr<AssetLoaderRequest> LoadSceneAsync(const std::string& rSceneName,
                                                       tw::LoadSceneMode rSceneMode,
                                                       bool bIsActiveScene);

    void UnloadUnuseAssetBundle();
    void UnloadAll();

    // What tests and tools inspect.
    const std::unordered_map<std::string, std::string>& AssetToBundle() const {
        return mAssetToBundle;
    }
    const std::unordered_map<std::string, BundleInfo>& BundleInfos() const { return mBundleInfos; }
    const TReferenceManager<BundleRef>& BundleManager() const { return mBundleManager; }

  protected:
    std::shared_ptr<BundleRef> CacheAssetBundle(const std::string& rAssetBundleName);
    void UncacheAssetBundle(const std::string& rAssetBundleName);
    std::shared_ptr<BundleRef> GetBundleRef(const std::string& rAssetBundleName);
    void AddAssetBundleInfo(const ABInfoArchive& rABInfoArchive, const std::string& rRootPath,
                            bool bIsUrl);

    tw::Routine HandleLoadAssetAsync(std::shared_ptr<AssetLoaderRequest> rRequest,
                                     std::string rAssetPath, const tw::TypeInfo* rAssetType);
    tw::Routine CacheBundleDependByWWW(std::string rAssetBundleName);
    tw::Routine CacheAssetBundleByWWW(std::string rAssetBundleName);
    tw::Routine HandleAttachAssetBundleInfo(std::string rRootURL);

  private:
    void StartLoad(const std::shared_ptr<AssetLoaderRequest>& rRequest,
                   const std::string& rAssetPath, const tw::TypeInfo* rAssetType);
    std::shared_ptr<BundleRef> CacheAssetBundleChain(const std::string& rAssetBundleName,
                                                     std::vector<std::string>& rChain);
    // Opens the bundle of rRef from its address or file, in later frames; false (logged)
    // when it could not be opened.
    tw::Routine OpenAsync(std::shared_ptr<BundleRef> rRef, std::shared_ptr<bool> rOpened,
                          bool bLogMissingSource);

    std::unordered_map<std::string, std::string> mAssetToBundle;
    std::unordered_map<std::string, std::string> mAssetToFullPath;
    std::unordered_map<std::string, BundleInfo> mBundleInfos;
    TReferenceManager<BundleRef> mBundleManager{false};
};

}  // namespace Skerrow
