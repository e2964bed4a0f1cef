#pragma once

#include <functional>
#include <string>

namespace tw {

// The named game actions a script's `key <name>` lines run ("jump", "use", ...). Game code
// registers them (and unregisters them before what they capture goes away); the engine
// only runs them by name.
class ScriptActions {
  public:
    using Action = std::function<void()>;

    // Replaces an action of the same name. An empty name or action is refused with an error.
    static void Register(const std::string& name, Action action);
    static void Unregister(const std::string& name);
    static bool IsRegistered(const std::string& name);
    // Forgets every action, and which unknown names were already reported.
    static void Clear();

    // Runs the action of that name: false when there is none (a warning the first time for
    // each name). An exception from the action is logged and does not pass.
    static bool Run(const std::string& name);
};

}  // namespace tw
