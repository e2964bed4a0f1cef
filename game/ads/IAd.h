#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace Game::Tidewend {

// Told whether a rewarded video was watched to the end.
using VAdCallback = std::function<void(bool)>;

// A provider of ads behind the Ad facade, authored into the asset with its concrete class.
class IAd : public tw::Reflected {
  public:
    ~IAd() override = default;

    // The callback may come later, or never (a refused request).
    virtual void DoVAd(VAdCallback rCallback) = 0;
    virtual void CancelVAd() = 0;
    virtual void DoIAd() = 0;
    virtual void CancelIAd() = 0;
    virtual void DoIAd2() = 0;
    virtual void CancelIAd2() = 0;
    virtual void DoEvent(const std::string& rEventName, const std::string& rRouteName) = 0;
};

}  // namespace Game::Tidewend
