#pragma once

#include <functional>

#include "engine/serialize/JsonValue.h"

namespace tw::ui {

// The `ui` section of the state dump: {"widgets": [...]} with one entry per active widget
// of the root canvases, in drawing order: "path" (names from the root), "rect" ([x, y,
// width, height] of its screen box in reference units, origin lower left), and where it
// has them "text", "sprite" and "colour" ("#RRGGBBAA" of what is drawn). The game adds
// its own members (mode, planes, ...) through an extender.
class UiStateDump {
  public:
    using Extender = std::function<void(JsonValue& section)>;

    // Registers the section with the state dump.
    static void Register();
    static void Unregister();
    // Runs after the widget list is made; an empty one removes it.
    static void SetExtender(Extender extender);
    static JsonValue Collect();
};

}  // namespace tw::ui
