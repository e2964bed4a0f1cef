#pragma once

#include <memory>

#include "framework/core/TSingletonSetting.h"
#include "game/ads/IRemoteConfig.h"

namespace Game::Tidewend {

// The ad configuration in force: the authored defaults, or a fetched replacement.
class RemoteConfig : public Skerrow::TSingletonSetting<RemoteConfig> {
  public:
    // Allows the remote fetch.
    bool IsGetRemote = false;
    std::shared_ptr<IRemoteConfig> Default;
    // Not saved; set after a successful fetch.
    std::shared_ptr<IRemoteConfig> Replace;

    // Never absent: without an authored default, the built-in defaults (with one error line).
    const IRemoteConfig& Cur() const;

    // Cur of the asset; the built-in defaults when the asset gives nothing.
    static const IRemoteConfig& InstanceCur();

  private:
    mutable std::shared_ptr<IRemoteConfig> mFallback;
};

}  // namespace Game::Tidewend
