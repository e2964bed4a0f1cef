#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace tw {

class Component;
class GameObject;
class Object;

// The engine's side of the component hooks: keeps the hooks of every object in step with
// its liveness, and runs the per-frame updates of the live, enabled components.
class Lifecycle {
  public:
    // After an object's activity may have changed (activation, a new parent, a scene
    // becoming live, destruction): walks the subtree in tree order and runs Awake /
    // OnEnable for each object that became live and OnDisable for each that stopped
    // being so. Hooks may change the tree; the walk re-checks every object.
    static void Refresh(GameObject& root);
    // A component was added to a live object.
    static void ComponentAdded(Component& c);
    // A behaviour's enabled flag changed.
    static void EnabledChanged(Component& c);
    // Disable and destroy hooks of a component that is being destroyed on its own.
    static void ComponentDestroying(Component& c);
    // Disable and destroy hooks of a subtree that is being destroyed.
    static void SubtreeDestroying(GameObject& root);
    // A component that stops being alive without hooks leaves the updates and routines.
    static void Forget(Component& c);

    static void RunFixedUpdates();
    static void RunUpdates();
    static void RunLateUpdates();
    // Live, enabled components that get updates.
    static size_t UpdatedCount();
    static void Reset();

    // Runs `fn`, logging any exception with `where` and the object's name.
    static void Guarded(std::string_view where, const Object* context,
                        const std::function<void()>& fn);
    // Logs the exception in flight (call inside a catch block).
    static void LogCurrentException(std::string_view where, const Object* context);

  private:
    static void Activate(GameObject& go);
    static void Deactivate(GameObject& go);
    static void Awaken(Component& c);
    static void Enable(Component& c);
    static void Disable(Component& c);
    static void Call(Component& c, void (Component::*hook)(), const char* name);
    template <void (Component::*Hook)()>
    static void RunPhase(const char* name);
};

}  // namespace tw
