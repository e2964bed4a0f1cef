/*
 * Keeps one set of sky, ambient, fog and sun values for the whole program behind static getters
 * and setters. The values sit in one struct made on first use; Reset puts the defaults above back
 * in one assignment.
 */
#include "engine/render/RenderEnvironment.h"

namespace tw {

namespace {
struct Environment {
    Color ambient{0.45f, 0.50f, 0.58f, 1.0f};
    Color fog{0.70f, 0.80f, 0.90f, 1.0f};
    Color zenith{0.22f, 0.45f, 0.82f, 1.0f};
    Color horizon{0.70f, 0.80f, 0.90f, 1.0f};
    Vector3 sun = Vector3(0.3f, 0.8f, 0.5f).Normalized();
    float daylight = 1.0f;
};

// Made on first call and not deleted, so it still exists while other statics are being destroyed
// at exit.
Environment& E() {
    static auto* env = new Environment();
    return *env;
}
}  // namespace

Color RenderEnvironment::AmbientColor() {
    return E().ambient;
}
void RenderEnvironment::SetAmbientColor(Color c) {
    E().ambient = c;
}
Color RenderEnvironment::FogColor() {
    return E().fog;
}
void RenderEnvironment::SetFogColor(Color c) {
    E().fog = c;
}
Color RenderEnvironment::SkyZenithColor() {
    return E().zenith;
}
Color RenderEnvironment::SkyHorizonColor() {
    return E().horizon;
}
void RenderEnvironment::SetSkyColors(Color zenith, Color horizon) {
    E().zenith = zenith;
    E().horizon = horizon;
}
Vector3 RenderEnvironment::SunDirection() {
    return E().sun;
}
void RenderEnvironment::SetSunDirection(Vector3 towardsSun) {
    Vector3 n = towardsSun.Normalized();
    // A zero vector has no direction, so the last valid sun stays.
    if (n.SqrMagnitude() > 0.0f)
        E().sun = n;
}
float RenderEnvironment::Daylight() {
    return E().daylight;
}
void RenderEnvironment::SetDaylight(float daylight) {
    E().daylight = Mathf::Clamp01(daylight);
}
void RenderEnvironment::Reset() {
    E() = Environment();
}

}  // namespace tw
