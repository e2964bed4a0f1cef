/*
 * Ends a load by storing its result before marking it done, so waiters and handlers already find
 * Assets filled.
 */
#include "framework/assets/AssetLoaderRequest.h"

namespace Skerrow {

tw::Object* AssetLoaderRequest::Asset() const {
    if (!Assets || Assets->empty())
        return nullptr;
    return Assets->front().Get();
}

void AssetLoaderRequest::LoadCompleted(std::vector<tw::Ref<tw::Object>> rAssets) {
    Assets = std::move(rAssets);
    Complete();
    mOnLoadCompleted.Invoke(*this);
}

}  // namespace Skerrow
