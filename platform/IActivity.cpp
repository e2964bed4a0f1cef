/*
 * Holds the process-wide activity in one slot, filled with the desktop activity when it is found
 * empty.
 */
#include "platform/IActivity.h"

#include <utility>

#include "platform/DesktopActivity.h"

namespace Halvane {

namespace {
std::shared_ptr<IActivity>& Installed() {
    // Never deleted, so the slot stays usable while other statics are destroyed.
    static auto* activity = new std::shared_ptr<IActivity>();
    return *activity;
}
}  // namespace

std::shared_ptr<IActivity> IActivity::Current() {
    std::shared_ptr<IActivity>& activity = Installed();
    if (!activity)
        activity = std::make_shared<DesktopActivity>();
    return activity;
}

void IActivity::SetCurrent(std::shared_ptr<IActivity> rActivity) {
    Installed() = std::move(rActivity);
}

}  // namespace Halvane
