#pragma once

#include <memory>
#include <string>

namespace Halvane {

class IActivity;

// The analytics bridge.
class UMeng {
  public:
    // The activity, fetched on first use and kept for the run.
    static inline std::shared_ptr<IActivity> AndroidPluginObject;

    static void InitUMeng(const std::string& rAppKey, const std::string& rChannelName);
    // Forgets the activity (a new run in tests).
    static void Reset() { AndroidPluginObject.reset(); }
};

}  // namespace Halvane
