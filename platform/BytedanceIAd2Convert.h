#pragma once

#include "platform/BytedanceIAdConvert.h"

namespace Game::Tidewend {

// The request of the second kind of interstitial: the same over the bridge, made by its
// own throttled request.
class BytedanceIAd2Convert : public BytedanceIAdConvert {
  public:
    using BytedanceIAdConvert::BytedanceIAdConvert;
};

}  // namespace Game::Tidewend
