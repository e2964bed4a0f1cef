#pragma once

#include "engine/core/Math.h"

namespace tw {

// The light of the world that does not belong to one object: the sky's colours, the
// ambient light and the fog colour. The sky writes them; the renderer reads them. (How
// dense the fog is belongs to RenderSettings, which the weather drives.)
class RenderEnvironment {
  public:
    static Color AmbientColor();
    static void SetAmbientColor(Color c);
    static Color FogColor();
    static void SetFogColor(Color c);
    static Color SkyZenithColor();
    static Color SkyHorizonColor();
    static void SetSkyColors(Color zenith, Color horizon);
    // Unit vector from the world towards the sun (below the horizon at night).
    static Vector3 SunDirection();
    static void SetSunDirection(Vector3 towardsSun);
    // 0 at night, 1 in full day.
    static float Daylight();
    static void SetDaylight(float daylight);
    static void Reset();
};

}  // namespace tw
