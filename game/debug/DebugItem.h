#pragma once

#include <functional>
#include <string>

namespace Game::Tidewend {

// One registered debug command.
class DebugItem {
  public:
    // The command takes a text argument.
    bool AllowArg1 = false;
    std::string Name;
    std::function<void(const std::string&)> DoActionCallback;

    // Runs the command with the text when one is set.
    void DoAction(const std::string& rArg1);
};

}  // namespace Game::Tidewend
