/*
 * Offers one static entry point for loading, whichever source holds the asset. The class has no
 * data of its own: what it knows about bundles comes from the AssetBundleLoader singleton. Typed
 * and untyped loads differ in the request object they create and then share the same routine.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeInfo.h"
#include "framework/assets/AssetBundleLoader.h"
#include "framework/assets/AssetLoaderRequest.h"

namespace Skerrow {

// Loads an asset or a scene by path: from the bundles when an attached catalogue knows the
// path, else from the resource folder (or the registered scenes).
class AssetLoader {
  public:
    // Loads within the call and hands back the object itself, with no request to wait on.
    static tw::Object* LoadAsset(const std::string& rAssetPath, const tw::TypeInfo* rAssetType);
    // The request is returned before the load is done; a routine fills it in later.
    static std::shared_ptr<AssetLoaderRequest> LoadAssetAsync(const std::string& rAssetPath,
                                                              const tw::TypeInfo* rAssetType);
    template <class T>
    static std::shared_ptr<TAssetLoaderRequest<T>> LoadAssetAsync(const std::string& rAssetPath) {
        // The same choice as in the untyped overload, repeated here because each branch has to
        // create a TAssetLoaderRequest<T>.
        AssetBundleLoader* bundles = AssetBundleLoader::Instance();
        if (bundles->ContainsAsset(rAssetPath))
            return bundles->LoadAssetAsync<T>(rAssetPath);
        return LoadInResourceAsync<T>(rAssetPath);
    }
    static std::shared_ptr<AssetLoaderRequest> LoadSceneAsync(const std::string& rSceneName,
                                                              tw::LoadSceneMode rSceneMode,
                                                              bool bIsActiveScene);

  private:
    static std::shared_ptr<AssetLoaderRequest> LoadInResourceAsync(const std::string& rAssetPath,
                                                                   const tw::TypeInfo* rAssetType);
    template <class T>
    static std::shared_ptr<TAssetLoaderRequest<T>> LoadInResourceAsync(
        const std::string& rAssetPath) {
        // Created here, where T is known. The routine sees only the base request and learns the
        // wanted type from the TypeInfo passed beside it.
        auto request = std::make_shared<TAssetLoaderRequest<T>>();
        StartInResource(rAssetPath, tw::TypeOf<T>(), request);
        return request;
    }
    static std::shared_ptr<AssetLoaderRequest> LoadInSceneAsync(const std::string& rSceneName,
                                                                tw::LoadSceneMode rSceneMode,
                                                                bool bIsActiveScene);
    // Common starting point of the typed, untyped and scene loads; the fields of rRequest must be
    // set before the call.
    static void StartInResource(const std::string& rAssetPath, const tw::TypeInfo* rAssetType,
                                const std::shared_ptr<AssetLoaderRequest>& rRequest);
    static tw::Routine HandleLoadInResourceAsync(std::string rAssetPath,
                                                 const tw::TypeInfo* rAssetType,
                                                 std::shared_ptr<AssetLoaderRequest> rRequest);
};

}  // namespace Skerrow
