#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Game::Tidewend {

// One interstitial request over the bridge, alive from its show until its reply.
class BytedanceIAdConvert : public std::enable_shared_from_this<BytedanceIAdConvert> {
  public:
    using Completed = std::function<void(bool)>;

    // The game never passes a completion here.
    explicit BytedanceIAdConvert(Completed rCompleted) : mIAdCompleted(std::move(rCompleted)) {}
    virtual ~BytedanceIAdConvert() = default;

    // Shows the interstitial (no placement), then raises the interstitial start.
    void Start();
    // The completion when set, an error tip for an unfinished ad with an error text, then
    // the interstitial finish.
    void OnDone(bool bIsFinish, const std::string& rError);

  private:
    Completed mIAdCompleted;
};

}  // namespace Game::Tidewend
