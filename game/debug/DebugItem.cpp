/*
 * Runs a command's callback if set; calling an empty std::function would throw.
 */
#include "game/debug/DebugItem.h"

namespace Game::Tidewend {

void DebugItem::DoAction(const std::string& rArg1) {
    if (DoActionCallback)
        DoActionCallback(rArg1);
}

}  // namespace Game::Tidewend
