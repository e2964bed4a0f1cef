#pragma once

#include <memory>

#include "framework/assets/AssetLoader.h"
#include "framework/assets/AssetRefBase.h"

namespace Skerrow {

// A reference to an asset of class T.
template <class T>
class TAssetRef : public AssetRefBase {
  public:
    TAssetRef() { AssetTypeFullName = QualifiedName(tw::TypeOf<T>()); }

    // Loads synchronously; null when nothing was loaded or it is not a T. Whatever was
    // loaded, a T or not, becomes the last loaded instance.
    T* Asset() {
        tw::Object* loaded = AssetLoader::LoadAsset(AssetPath, AssetType());
        if (loaded)
            LoadedAssetInstanceID = loaded->GetInstanceID();
        return dynamic_cast<T*>(loaded);
    }

    std::shared_ptr<TAssetLoaderRequest<T>> LoadAsync() {
        std::shared_ptr<TAssetLoaderRequest<T>> request = AssetLoader::LoadAssetAsync<T>(AssetPath);
        std::weak_ptr<AssetRefBase*> self = Liveness();
        request->SubscribeLoadCompleted(
            AssetLoaderRequest::CompletedHandler([self](AssetLoaderRequest& rRequest) {
                if (std::shared_ptr<AssetRefBase*> alive = self.lock())
                    static_cast<TAssetRef*>(*alive)->HandleLoadCompleted(rRequest);
            }));
        return request;
    }

  private:
    void HandleLoadCompleted(AssetLoaderRequest& rRequest) {
        if (T* asset = dynamic_cast<T*>(rRequest.Asset()))
            LoadedAssetInstanceID = asset->GetInstanceID();
    }
};

}  // namespace Skerrow
