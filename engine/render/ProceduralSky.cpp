/*
 * Derives the sun's direction from the hour and, from its height, the sky, fog and ambient colours
 * and one directional light. Update advances the clock through SetDayTime, which ends in Apply,
 * and Apply writes everything to RenderEnvironment and the light. The environment is shared, so
 * with several enabled skies the last one applied decides the colours. A list of enabled skies is
 * kept through OnEnable and OnDisable.
 */
#include "engine/render/ProceduralSky.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderEnvironment.h"

namespace tw {

namespace {
std::vector<ProceduralSky*>& Skies() {
    static auto* list = new std::vector<ProceduralSky*>();
    return *list;
}

float SmoothStep(float lo, float hi, float v) {
    // lo and hi must differ, or this divides by zero. Values outside the range clamp to 0 or 1,
    // and the curve is flat at both ends.
    float t = Mathf::Clamp01((v - lo) / (hi - lo));
    return t * t * (3.0f - 2.0f * t);
}

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

constexpr Color kDayZenith{0.18f, 0.40f, 0.80f};
constexpr Color kDayHorizon{0.66f, 0.79f, 0.92f};
constexpr Color kDuskZenith{0.22f, 0.26f, 0.50f};
constexpr Color kDuskHorizon{0.96f, 0.56f, 0.30f};
constexpr Color kNightZenith{0.01f, 0.015f, 0.04f};
constexpr Color kNightHorizon{0.03f, 0.05f, 0.10f};
constexpr Color kDayAmbient{0.42f, 0.48f, 0.56f};
constexpr Color kNightAmbient{0.05f, 0.07f, 0.12f};
constexpr Color kSunColor{1.0f, 0.95f, 0.86f};
constexpr Color kLowSunColor{1.0f, 0.62f, 0.36f};
constexpr Color kMoonColor{0.55f, 0.65f, 0.85f};
}  // namespace

const std::vector<ProceduralSky*>& ProceduralSky::AllSkies() {
    return Skies();
}

void ProceduralSky::OnEnable() {
    auto& list = Skies();
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
    Apply();
}

void ProceduralSky::OnDisable() {
    auto& list = Skies();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void ProceduralSky::SetDayTime(float hours) {
    if (!std::isfinite(hours)) {
        Log::Error(
            Format("ProceduralSky '{0}': the day time {1} is not possible", GetName(), hours),
            this);
        return;
    }
    // fmod keeps the sign of its input: 25.5 becomes 1.5, while -1 stays -1 and needs the 24 added
    // to become 23.
    float wrapped = std::fmod(hours, 24.0f);
    if (wrapped < 0.0f)
        wrapped += 24.0f;
    // fmod of a value just below 0 can give 24 after the addition.
    mDayTime = wrapped >= 24.0f ? 0.0f : wrapped;
    Apply();
}

void ProceduralSky::SetDayLengthMinutes(float minutes) {
    // Zero must be refused because Update divides by this length. A refused value leaves the
    // previous one in place.
    if (!std::isfinite(minutes) || minutes <= 0.0f) {
        Log::Error(
            Format("ProceduralSky '{0}': a day of {1} minutes is not possible", GetName(), minutes),
            this);
        return;
    }
    mDayLengthMinutes = minutes;
}

void ProceduralSky::Update() {
    if (mProgressTime) {
        // A day of 24 minutes gives 1/60 hour per second, so one hour passes each minute.
        float hoursPerSecond = 24.0f / (mDayLengthMinutes * 60.0f);
        SetDayTime(mDayTime + Time::DeltaTime() * hoursPerSecond);
    } else {
        // A stopped clock still applies each frame, so a light set or found later is turned as
        // well.
        Apply();
    }
}

Vector3 ProceduralSky::SunDirectionAt(float hours) const {
    // East at 6, highest at 12 (90 degrees less the latitude), west at 18.
    float a = (hours - 6.0f) / 24.0f * 2.0f * Mathf::PI;
    // The latitude tilts the sun's path towards +z: at 30 degrees, noon gives (0, 0.87, 0.5), a
    // height of 60 degrees.
    float lat = mLatitude * Mathf::Deg2Rad;
    return Vector3(std::cos(a), std::sin(a) * std::cos(lat), std::sin(a) * std::sin(lat))
        .Normalized();
}

void ProceduralSky::Apply() {
    Vector3 sun = SunDirectionAt(mDayTime);
    // Light begins before sunrise: with the sun on the horizon this is already about 0.35.
    float daylight = SmoothStep(-0.12f, 0.18f, sun.y);
    // Strongest with the sun on the horizon and fading both ways: at sun.y = 0.15 it is 0.5. Below
    // -0.25 it is forced to 0.
    float dusk = (1.0f - Mathf::Clamp01(std::fabs(sun.y) / 0.3f)) * (sun.y > -0.25f ? 1.0f : 0.0f);

    Color zenith = Mix(Mix(kNightZenith, kDayZenith, daylight), kDuskZenith, dusk * 0.5f);
    Color horizon = Mix(Mix(kNightHorizon, kDayHorizon, daylight), kDuskHorizon, dusk * 0.6f);
    RenderEnvironment::SetSunDirection(sun);
    RenderEnvironment::SetDaylight(daylight);
    RenderEnvironment::SetSkyColors(zenith, horizon);
    // Fog takes the horizon's colour, so distant things fade into the sky behind them.
    RenderEnvironment::SetFogColor(horizon);
    RenderEnvironment::SetAmbientColor(Mix(kNightAmbient, kDayAmbient, daylight));

    // The search repeats on each Apply until a light turns up, then the handle is kept.
    if (!mLight) {
        if (Light* found = Light::Sun())
            mLight = Ref<Light>(found);
    }
    Light* light = mLight.Get();
    if (!light || !light->GetTransform())
        return;
    float sunPower = 1.1f * SmoothStep(-0.05f, 0.25f, sun.y);
    float moonPower = 0.18f * (1.0f - daylight);
    // One light serves both bodies and follows the stronger. At sun.y = 0 the sun gives about 0.08
    // and the moon about 0.12, so the change falls slightly above the horizon, where both are dim.
    bool bySun = sunPower >= moonPower;
    // The moon stands opposite the sun.
    Vector3 travel = bySun ? -sun : sun;
    // Keeps the light pointing at least slightly downwards, also when the moon is chosen while the
    // sun is just above the horizon.
    if (travel.y > -0.05f)
        travel = Vector3(travel.x, -0.05f, travel.z).Normalized();
    light->GetTransform()->SetRotation(Quaternion::LookRotation(travel));
    light->SetIntensity(bySun ? sunPower : moonPower);
    light->SetColor(bySun ? Mix(kLowSunColor, kSunColor, SmoothStep(0.0f, 0.35f, sun.y))
                          : kMoonColor);
}

}  // namespace tw
