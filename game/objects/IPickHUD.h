#pragma once

#include <string>

namespace tw {
class GameObject;
// The label's rectangle; defined with the retained widgets.
class RectTransform;
}  // namespace tw

namespace Game::Tidewend {

// A world object the player can aim at for its on-screen label. The player's HUD ray finds
// it among the hit object's parents; the main screen asks it for its label.
class IPickHUD {
  public:
    virtual ~IPickHUD() = default;
    virtual std::string DisplayName() const = 0;
    virtual tw::GameObject* GO() const = 0;
    // A label placed by the caller, or null when the object shows none.
    virtual tw::RectTransform* CreateHUD() = 0;
    // Takes back a label this object made.
    virtual void DestroyHUD(tw::RectTransform* rHUD) = 0;
    virtual void DoAction() = 0;
};

}  // namespace Game::Tidewend
