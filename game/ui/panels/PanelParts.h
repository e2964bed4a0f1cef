#pragma once

#include <string>

#include "engine/core/Math.h"

namespace tw {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace tw

namespace Game::Tidewend {

// Building blocks of the code-built panels: dark translucent rounded boxes, white text,
// buttons that click, and a close cross at the top right.
class PanelParts {
  public:
    // A child stretched between the anchors rMin and rMax of rParent.
    static tw::ui::RectTransform* Part(tw::GameObject& rParent, const std::string& rName,
                                       tw::Vector2 rMin, tw::Vector2 rMax);
    // A box of rSize centred in rParent, moved by rAt.
    static tw::ui::RectTransform* Centred(tw::GameObject& rParent, const std::string& rName,
                                          tw::Vector2 rAt, tw::Vector2 rSize);
    static tw::ui::Text* Label(tw::GameObject& rParent, const std::string& rName, tw::Vector2 rMin,
                               tw::Vector2 rMax, int nSize);
    static tw::ui::Image* Backdrop(tw::GameObject& rObject, const char* rSprite, tw::Color rColor);
    // A labelled button with the click sound.
    static tw::ui::Button* TextButton(tw::GameObject& rParent, const char* rName, tw::Vector2 rAt,
                                      const char* rLabel, tw::Vector2 rSize = {160, 56});
    // The × at the top right corner of rBox.
    static tw::ui::Button* CloseButton(tw::GameObject& rBox);
    // A template root covering its parent; with a veil alpha above 0 it takes the hits
    // around its box.
    static tw::GameObject* Root(const char* rName, float fVeilAlpha);
    // The dark panel box of a popup or panel.
    static tw::GameObject* Box(tw::GameObject& rRoot, tw::Vector2 rSize);
};

}  // namespace Game::Tidewend
