/*
 * Serves a review request by opening the configured address, read anew at each call, with the same
 * error line for both failures.
 */
#include "platform/AppStore.h"

#include "engine/core/Browser.h"
#include "engine/core/Log.h"
#include "platform/PlatformSetting.h"

namespace Halvane {

void AppStore::RequestReview() {
    const std::string& url = Game::Tidewend::PlatformSetting::Current().AppReviewUrl;
    if (url.empty() || !tw::Browser::OpenUrl(url))
        tw::Log::Error(kNotEnabled);
}

}  // namespace Halvane
