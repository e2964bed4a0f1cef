#pragma once

#include <string>

#include "engine/core/Routine.h"

namespace tw::ui {
class Image;
class Text;
}  // namespace tw::ui

namespace Game::Tidewend {

// Icons and texts of the widgets, loaded in later frames on the shared routine host.
// Loads are never cancelled and complete in the order they were asked for, so of several
// loads given to one widget the last one asked decides what it shows.
class UIUtility {
  public:
    static void LoadTextAsync(tw::ui::Text* rText, std::string rResourcePath);
    static void LoadSpriteAsync(tw::ui::Image* rImage, std::string rResourcePath);

    // The path must name a text resource; a missing one shows an empty text.
    static tw::Routine HandleLoadTextAsync(tw::ui::Text* rText, std::string rResourcePath);
    // A loaded asset that is no sprite leaves the image without one.
    static tw::Routine HandleLoadSpriteAsync(tw::ui::Image* rImage, std::string rResourcePath);
};

}  // namespace Game::Tidewend
