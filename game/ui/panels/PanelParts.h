#pragma once

#include <string>

#include "engine/core/Math.h"

namespace tw {
class Component;
class GameObject;
}  // namespace tw
namespace tw::ui {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace tw::ui

namespace Game::Tidewend {

// Building blocks of the code-built panel templates, and the small chores every panel
// shares: showing a part only when it changes, the button-click sound.
class PanelParts {
  public:
    // A child stretched between the anchors rMin and rMax of its parent.
    static tw::ui::RectTransform* Part(tw::GameObject& rParent, const std::string& rName,
                                       tw::Vector2 rMin, tw::Vector2 rMax);
    // A child of rSize centred in its parent, moved by rAt.
    static tw::ui::RectTransform* Box(tw::GameObject& rParent, const std::string& rName,
                                      tw::Vector2 rAt, tw::Vector2 rSize);
    static tw::ui::Text* Label(tw::GameObject& rParent, const std::string& rName, tw::Vector2 rMin,
                               tw::Vector2 rMax, int nSize);
    static tw::ui::Image* Backdrop(tw::GameObject& rObject, const char* rSprite, tw::Color rColor);
    // A labelled button of rSize centred at rAt, with the click sound.
    static tw::ui::Button* TextButton(tw::GameObject& rParent, const char* rName, tw::Vector2 rAt,
                                      tw::Vector2 rSize, const char* rLabel);
    // The ✕ at the top right of rPanel.
    static tw::ui::Button* CloseButton(tw::GameObject& rPanel);
    // A template root covering its parent, and on it a dark translucent rounded panel of
    // rSize, returned.
    static tw::GameObject* Root(const char* rName, tw::Vector2 rSize, tw::GameObject*& rPanel);
    // A scroll view between rMin and rMax whose content lays entries out in a grid of
    // nColumns columns of rCell, from the top.
    static tw::ui::ScrollRect* Grid(tw::GameObject& rParent, const std::string& rName,
                                    tw::Vector2 rMin, tw::Vector2 rMax, tw::Vector2 rCell,
                                    int nColumns);

    // The scroll view on the descendant named rName, found again on each copy.
    static tw::ui::ScrollRect* FindList(const tw::GameObject& rRoot, const std::string& rName);

    // Changes the part's active state only when it differs.
    static void Show(tw::Component* rPart, bool bShown);
    static void Show(tw::GameObject* rPart, bool bShown);
    static bool Shown(const tw::Component* rPart);
    // The settings' button-click sound, when it is set.
    static void PlayClick();
};

}  // namespace Game::Tidewend
