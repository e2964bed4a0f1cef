#pragma once

namespace Halvane {

// The store-review bridge.
class AppStore {
  public:
    static constexpr const char* kNotEnabled =
        "Halvane.AppStore.AppStoreNative_RequestReview 无效调用 [未启用]";

    // With a review address set, opens it in the user's browser; without one, or when it
    // cannot be opened, logs kNotEnabled.
    static void RequestReview();
};

}  // namespace Halvane
