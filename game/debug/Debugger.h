#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/TSingleton.h"
#include "game/debug/DebugItem.h"

namespace Game::Tidewend {

// The registry of debug commands that modules fill and the debug panel lists, in
// registration order. Names may repeat; nothing is ever removed. (The framework's
// assertions are Skerrow::Debugger, another class.)
class Debugger : public Skerrow::TSingleton<Debugger> {
  public:
    std::vector<DebugItem> DebugList;

    // The argument text is ignored.
    void AddDebug(const std::string& rName, std::function<void()> rCallback);
    // The argument text is read as a decimal integer; a text that is not one runs nothing
    // and is logged.
    void AddDebug(const std::string& rName, std::function<void(int32_t)> rCallback);
    // The argument text is passed on unchanged.
    void AddDebug(const std::string& rName, std::function<void(const std::string&)> rCallback);
};

}  // namespace Game::Tidewend
