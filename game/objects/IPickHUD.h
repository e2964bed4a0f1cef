#pragma once

#include <string>

namespace tw {
class GameObject;
}  // namespace tw
namespace tw::ui {
class RectTransform;
}  // namespace tw::ui

namespace Game::Tidewend {

// A world object the player can aim at for its on-screen label. The player's HUD ray finds
// it among the hit object's parents; the main screen asks it for its label.
class IPickHUD {
  public:
    virtual ~IPickHUD() = default;
    virtual std::string DisplayName() const = 0;
    virtual tw::GameObject* GO() const = 0;
    // A label placed by the caller, or null when the object shows none.
    virtual tw::ui::RectTransform* CreateHUD() = 0;
    // Takes back a label this object made.
    virtual void DestroyHUD(tw::ui::RectTransform* rHUD) = 0;
    virtual void DoAction() = 0;
};

}  // namespace Game::Tidewend
