#pragma once

#include <memory>
#include <string>

#include "game/ads/IAd.h"

namespace Game::Tidewend {

// One rewarded-video request over the bridge, alive from its show until its reply: the
// pending entry holds it.
class BytedanceVAdConvert : public std::enable_shared_from_this<BytedanceVAdConvert> {
  public:
    explicit BytedanceVAdConvert(VAdCallback rCallback) : mVAdCompleted(std::move(rCallback)) {}

    // Shows the video, then raises the video start.
    void Start();
    // The reply: the caller's callback, an error tip for an unfinished video with an error
    // text, then the video finish.
    void OnDone(bool bIsFinish, const std::string& rError);

  private:
    VAdCallback mVAdCompleted;
};

}  // namespace Game::Tidewend
