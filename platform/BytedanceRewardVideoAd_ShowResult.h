#pragma once

#include <cstdint>
#include <string>

namespace Halvane {

// The native side's answer to one rewarded-video show. Missing members keep their
// defaults.
struct BytedanceRewardVideoAd_ShowResult {
    int32_t ContextId = 0;
    bool IsFinish = false;
    // Sent by the native side; the game does not read it.
    bool IsError = false;
    std::string Error;

    // False, with one log line, for a text that is not a JSON object of these members
    // with their kinds; `rOut` is then unchanged.
    static bool Read(const std::string& rText, BytedanceRewardVideoAd_ShowResult& rOut);
    std::string ToJson() const;
};

}  // namespace Halvane
