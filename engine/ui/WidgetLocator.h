#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace tw {
class GameObject;
}

namespace tw::ui {

class RectTransform;

// Finds widgets by path for scripts and dumps: "Canvas/Hud/Pack" names objects from a
// root down (a leading "@" is allowed and ignored).
class WidgetLocator {
  public:
    // The active widget at the path, or null.
    static RectTransform* Find(std::string_view path);
    // The screen pixel at the centre of the widget's rect; false (with `error`) when the
    // path names no active widget.
    static bool Centre(std::string_view path, Vector2& screen, std::string& error);
    // The screen pixel at the centre of a widget's rect.
    static bool Centre(RectTransform& rect, Vector2& screen);
    // The path of names from the root to `go`.
    static std::string PathOf(const GameObject* go);
    // The screen box of a widget.
    static Rect ScreenBox(RectTransform& rect);
};

}  // namespace tw::ui
