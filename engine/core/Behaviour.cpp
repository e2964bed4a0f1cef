/*
 * Flips the enabled flag before notifying, and ignores calls that change nothing.
 */
#include "engine/core/Behaviour.h"

namespace tw {

void Behaviour::SetEnabled(bool enabled) {
    if (mEnabled == enabled)
        return;
    mEnabled = enabled;
    EnabledChanged();
}

}  // namespace tw
