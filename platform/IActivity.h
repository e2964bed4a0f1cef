#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Halvane {

// One argument of an activity call: a text or a 32-bit integer.
using ActivityArg = std::variant<std::string, int32_t>;

// The platform's current activity, reached by method name. Its native side answers by
// posting messages to named scene objects (tw::MessageQueue), never inside the call.
class IActivity {
  public:
    virtual ~IActivity() = default;
    virtual bool Call(const std::string& rMethod, const std::vector<ActivityArg>& rArgs) = 0;

    // The installed activity; the desktop activity is made on first use.
    static std::shared_ptr<IActivity> Current();
    // Tests install a fake; null goes back to the desktop activity on the next use.
    static void SetCurrent(std::shared_ptr<IActivity> rActivity);
};

}  // namespace Halvane
