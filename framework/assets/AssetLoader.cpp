/*
 * Decides for each load between the attached bundles and the resource folder or registered scenes.
 * The public methods ask AssetBundleLoader whether it knows the name; if it does not, LoadAsset
 * reads from the folder at once, and the asynchronous methods create a request that
 * HandleLoadInResourceAsync completes from a routine. The choice is made at the moment of the
 * call, so a catalogue attached later does not affect a load already started.
 */
#include "framework/assets/AssetLoader.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneData.h"
#include "framework/core/CoroutineManager.h"

namespace Skerrow {

namespace {

// Templates live beside the data assets of the resource folder but load through the
// scene data reader.
bool IsTemplate(const tw::TypeInfo* rType) {
    // A null rAssetType gives false, so an untyped load goes to tw::Resources.
    const tw::TypeInfo* go = tw::TypeOf<tw::GameObject>();
    return rType && go && rType->IsAssignableTo(go);
}

tw::Object* LoadFromFolder(const std::string& rAssetPath, const tw::TypeInfo* rAssetType) {
    if (IsTemplate(rAssetType))
        return tw::SceneData::LoadTemplate(rAssetPath);
    return tw::Resources::Load(rAssetPath, rAssetType);
}

}  // namespace

tw::Object* AssetLoader::LoadAsset(const std::string& rAssetPath, const tw::TypeInfo* rAssetType) {
    AssetBundleLoader* bundles = AssetBundleLoader::Instance();
    // Once a catalogue knows the path, the folder is not tried as a fallback: a bundle that fails
    // to open gives null.
    if (bundles->ContainsAsset(rAssetPath))
        return bundles->LoadAsset(rAssetPath, rAssetType);
    return LoadFromFolder(rAssetPath, rAssetType);
}

std::shared_ptr<AssetLoaderRequest> AssetLoader::LoadAssetAsync(const std::string& rAssetPath,
                                                                const tw::TypeInfo* rAssetType) {
    AssetBundleLoader* bundles = AssetBundleLoader::Instance();
    if (bundles->ContainsAsset(rAssetPath))
        return bundles->LoadAssetAsync(rAssetPath, rAssetType);
    return LoadInResourceAsync(rAssetPath, rAssetType);
}

std::shared_ptr<AssetLoaderRequest> AssetLoader::LoadSceneAsync(const std::string& rSceneName,
                                                                tw::LoadSceneMode rSceneMode,
                                                                bool bIsActiveScene) {
    AssetBundleLoader* bundles = AssetBundleLoader::Instance();
    if (bundles->ContainsAsset(rSceneName))
        return bundles->LoadSceneAsync(rSceneName, rSceneMode, bIsActiveScene);
    return LoadInSceneAsync(rSceneName, rSceneMode, bIsActiveScene);
}

std::shared_ptr<AssetLoaderRequest> AssetLoader::LoadInResourceAsync(
    const std::string& rAssetPath, const tw::TypeInfo* rAssetType) {
    auto request = std::make_shared<AssetLoaderRequest>();
    StartInResource(rAssetPath, rAssetType, request);
    return request;
}

std::shared_ptr<AssetLoaderRequest> AssetLoader::LoadInSceneAsync(const std::string& rSceneName,
                                                                  tw::LoadSceneMode rSceneMode,
                                                                  bool bIsActiveScene) {
    auto request = std::make_shared<AssetLoaderRequest>();
    // Set before the routine starts, because IsAsset decides which branch it takes and the scene
    // branch reads the other two.
    request->IsAsset = false;
    request->SceneMode = rSceneMode;
    request->IsActiveScene = bIsActiveScene;
    StartInResource(rSceneName, nullptr, request);
    return request;
}

void AssetLoader::StartInResource(const std::string& rAssetPath, const tw::TypeInfo* rAssetType,
                                  const std::shared_ptr<AssetLoaderRequest>& rRequest) {
    // The routine takes its arguments by value and so owns copies of the path and the request
    // pointer; the caller's references may be gone when it resumes.
    CoroutineManager::Start(HandleLoadInResourceAsync(rAssetPath, rAssetType, rRequest));
}

tw::Routine AssetLoader::HandleLoadInResourceAsync(std::string rAssetPath,
                                                   const tw::TypeInfo* rAssetType,
                                                   std::shared_ptr<AssetLoaderRequest> rRequest) {
    if (rRequest->IsAsset) {
        if (IsTemplate(rAssetType)) {
            // The folder's templates have no queued form: read in the next frame.
            co_await tw::WaitForNextFrame{};
            // The read itself is synchronous and takes place within this one frame; the wait only
            // ensures that the request is not completed inside the call that created it.
            rRequest->LoadCompleted({tw::Ref<tw::Object>(LoadFromFolder(rAssetPath, rAssetType))});
            co_return;
        }
        // Kept in a local so that the operation outlives the wait and its asset can be read
        // afterwards.
        std::shared_ptr<tw::ResourceRequest> op = tw::Resources::LoadAsync(rAssetPath, rAssetType);
        co_await op;
        rRequest->LoadCompleted({tw::Ref<tw::Object>(op->Asset())});
    } else {
        std::shared_ptr<tw::AsyncOperation> op =
            tw::SceneManager::LoadSceneAsync(rAssetPath, rRequest->SceneMode);
        co_await op;
        // Done after the wait, when the scene has been loaded and can be looked up by name. If the
        // lookup finds none, the active scene stays as it was and the request is still completed.
        if (rRequest->IsActiveScene) {
            if (tw::Scene* scene = tw::SceneManager::GetSceneByName(rAssetPath))
                tw::SceneManager::SetActiveScene(scene);
        }
        rRequest->LoadCompleted({});
    }
}

}  // namespace Skerrow
