#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

// Renderer state that game rules set and tests read, with or without a window; the
// renderer reads it when it draws.
class RenderSettings {
  public:
    // Fractions of the window's width and height that are rendered (1 x 1 by default).
    static Vector2 RenderScale();
    static void SetRenderScale(float x, float y);

    // Global shader keywords, by name.
    static void EnableKeyword(std::string_view name);
    static void DisableKeyword(std::string_view name);
    static bool IsKeywordEnabled(std::string_view name);
    // In the order they were enabled.
    static const std::vector<std::string>& EnabledKeywords();

    // Quality levels 0 ("Low"), 1 ("Medium"), 2 ("High"); the default is the highest.
    static int QualityLevel();
    // Out of range: clamped, with a warning.
    static void SetQualityLevel(int level);
    static const std::vector<std::string>& QualityNames();

    static bool FogEnabled();
    static void SetFogEnabled(bool enabled);
    static float FogDensity();
    static void SetFogDensity(float density);

    static void Reset();
};

}  // namespace tw
