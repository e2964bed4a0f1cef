/*
 * Chooses the configuration by precedence: the replacement, then the authored default, then
 * built-in values created on demand.
 */
#include "game/ads/RemoteConfig.h"

#include "engine/core/Log.h"
#include "game/ads/RemoteConfigDefault.h"

namespace Game::Tidewend {

const IRemoteConfig& RemoteConfig::Cur() const {
    if (Replace)
        return *Replace;
    if (Default)
        return *Default;
    // Kept in a mutable member, so later calls neither log again nor build another object.
    if (!mFallback) {
        tw::Log::Error("RemoteConfig 缺少 Default，使用内置默认值", this);
        mFallback = std::make_shared<RemoteConfigDefault>();
    }
    return *mFallback;
}

const IRemoteConfig& RemoteConfig::InstanceCur() {
    if (const RemoteConfig* config = Instance())
        return config->Cur();
    // The start-up check has already named the missing asset.
    static const RemoteConfigDefault kBuiltIn;
    return kBuiltIn;
}

}  // namespace Game::Tidewend
