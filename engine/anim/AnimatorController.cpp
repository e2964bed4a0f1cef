/*
 * Looks states and parameters up by exact name with linear searches; of two entries sharing a
 * name, the first wins.
 */
#include "engine/anim/AnimatorController.h"

namespace tw {

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < States.size(); ++i) {
        if (States[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < Parameters.size(); ++i) {
        if (Parameters[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    int index = FindState(DefaultState);
    // An unknown DefaultState falls back to index 0, so -1 comes back only without states.
    if (index < 0 && !States.empty())
        return 0;
    return index;
}

}  // namespace tw
