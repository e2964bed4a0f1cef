#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "framework/core/MulticastDelegate.h"

namespace Skerrow {

// The waitable result of an asynchronous asset or scene load. Routines wait on it
// (co_await a shared_ptr to it) and resume once LoadCompleted has run.
class AssetLoaderRequest : public tw::AsyncOperation,
                           public std::enable_shared_from_this<AssetLoaderRequest> {
  public:
    using CompletedHandler = Delegate<void(AssetLoaderRequest&)>;

    AssetLoaderRequest() = default;
    virtual ~AssetLoaderRequest() = default;

    // Missing until the load completes; a failed load completes with an empty array.
    std::optional<std::vector<tw::Ref<tw::Object>>> Assets;
    // False for a scene load.
    bool IsAsset = true;
    tw::LoadSceneMode SceneMode = tw::LoadSceneMode::Single;
    bool IsActiveScene = false;

    bool keepWaiting() const { return !IsDone(); }
    // The first loaded object; null when none was loaded (or it is gone).
    tw::Object* Asset() const;

    void SubscribeLoadCompleted(CompletedHandler rHandler) {
        mOnLoadCompleted.Subscribe(std::move(rHandler));
    }
    void UnsubscribeLoadCompleted(const CompletedHandler& rHandler) {
        mOnLoadCompleted.Unsubscribe(rHandler);
    }

    // Stores the assets, marks the request done and raises OnLoadCompleted with it.
    void LoadCompleted(std::vector<tw::Ref<tw::Object>> rAssets);

  private:
    MulticastDelegate<AssetLoaderRequest&> mOnLoadCompleted{"AssetLoaderRequest.OnLoadCompleted"};
};

// A request whose first asset is wanted as a T.
template <class T>
class TAssetLoaderRequest : public AssetLoaderRequest {
  public:
    // The first loaded object when it exists and is a T; null otherwise.
    T* Asset() const { return dynamic_cast<T*>(AssetLoaderRequest::Asset()); }
};

}  // namespace Skerrow
