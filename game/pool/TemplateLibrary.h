#pragma once

#include <string>
#include <vector>

namespace tw {
class GameObject;
}

namespace Game::Tidewend {

// Scene-object templates built by code, by name. There is no artwork: each folder that
// owns a kind of object registers a builder for its template when it registers its types,
// and the template pool adds them after its authored templates (an authored template of
// the same name wins).
class TemplateLibrary {
  public:
    // Makes a template root (GameObject::CreateTemplate) with its children and components.
    using Builder = tw::GameObject* (*)();

    // The first builder of a name wins; a second one is logged and ignored.
    static void Register(const std::string& rName, Builder rBuilder);
    static bool Contains(const std::string& rName);
    // The template of that name, built on first use; null (logged) for an unknown name or
    // a builder that made nothing.
    static tw::GameObject* Get(const std::string& rName);
    // In registration order.
    static std::vector<std::string> Names();
    // Forgets the built templates but keeps the builders (a new scene or test builds again).
    static void ClearBuilt();
};

}  // namespace Game::Tidewend
