/*
 * Starts analytics through an activity kept from the first call, so a later SetCurrent takes
 * effect only after Reset.
 */
#include "platform/UMeng.h"

#include "engine/core/Log.h"
#include "platform/IActivity.h"

namespace Halvane {

void UMeng::InitUMeng(const std::string& rAppKey, const std::string& rChannelName) {
    tw::Log::Info("Halvane.UMeng.InitUMeng");
    if (!AndroidPluginObject)
        AndroidPluginObject = IActivity::Current();
    AndroidPluginObject->Call("InitUMeng", {rAppKey, rChannelName});
}

}  // namespace Halvane
