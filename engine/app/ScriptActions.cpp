/*
 * Keeps one process-wide table from names to functions, which game code fills and a script's key
 * lines run through ScriptActions::Run. The table also remembers which unknown names were warned
 * about, until Clear empties both.
 */
#include "engine/app/ScriptActions.h"

#include <map>
#include <set>

#include "engine/core/Format.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace tw {

namespace {
struct Registry {
    std::map<std::string, ScriptActions::Action> actions;
    std::set<std::string> reported;
};

// Allocated on first use and never destroyed, so calls made while other static objects are being
// destroyed still find it.
Registry& R() {
    static auto* registry = new Registry();
    return *registry;
}
}  // namespace

void ScriptActions::Register(const std::string& name, Action action) {
    // Calling an empty std::function would throw, so it is refused here and not in Run.
    if (name.empty() || !action) {
        Log::Error(Format("ScriptActions: the action \"{0}\" needs a name and a function", name));
        return;
    }
    R().actions[name] = std::move(action);
}

void ScriptActions::Unregister(const std::string& name) {
    R().actions.erase(name);
}

bool ScriptActions::IsRegistered(const std::string& name) {
    return R().actions.count(name) > 0;
}

void ScriptActions::Clear() {
    R() = Registry();
}

bool ScriptActions::Run(const std::string& name) {
    Registry& r = R();
    auto it = r.actions.find(name);
    if (it == r.actions.end()) {
        if (r.reported.insert(name).second)
            Log::Warning(Format("Script action \"{0}\" is not registered: skipped", name));
        return false;
    }
    // A copy: the action may unregister itself.
    Action action = it->second;
    try {
        action();
    } catch (...) {
        Lifecycle::LogCurrentException(Format("the script action \"{0}\"", name), nullptr);
    }
    // True means the action was found and called, even if it threw.
    return true;
}

}  // namespace tw
