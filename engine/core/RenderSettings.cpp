/*
 * Keeps the render scale, shader keywords, quality level and fog values in one process-wide state
 * that setters check before writing. A bad scale or fog density is logged and leaves the old
 * value, whereas a bad quality level is clamped. There is no lock, so access must stay on one
 * thread at a time.
 */
#include "engine/core/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace tw {

namespace {
struct RenderState {
    Vector2 scale{1.0f, 1.0f};
    std::vector<std::string> keywords;
    std::vector<std::string> qualityNames{"Low", "Medium", "High"};
    int quality = 2;
    bool fog = false;
    float fogDensity = 0.01f;
};

RenderState& S() {
    static RenderState* state = new RenderState();
    return *state;
}
}  // namespace

Vector2 RenderSettings::RenderScale() {
    return S().scale;
}

void RenderSettings::SetRenderScale(float x, float y) {
    // Written as !(x > 0) so that NaN is rejected too; x <= 0 would be false for it.
    if (!(x > 0.0f) || !(y > 0.0f) || !std::isfinite(x) || !std::isfinite(y)) {
        Log::Error(Format("A render scale must be above 0, not {0} x {1}", x, y));
        return;
    }
    S().scale = {x, y};
}

void RenderSettings::EnableKeyword(std::string_view name) {
    // Checking first keeps the list free of duplicates and leaves a repeated keyword at its
    // original place.
    if (!IsKeywordEnabled(name))
        S().keywords.emplace_back(name);
}

void RenderSettings::DisableKeyword(std::string_view name) {
    auto& k = S().keywords;
    // remove shifts the kept names forward in order and erase drops the tail; an unknown name
    // changes nothing.
    k.erase(std::remove(k.begin(), k.end(), name), k.end());
}

bool RenderSettings::IsKeywordEnabled(std::string_view name) {
    const auto& k = S().keywords;
    return std::find(k.begin(), k.end(), name) != k.end();
}

const std::vector<std::string>& RenderSettings::EnabledKeywords() {
    return S().keywords;
}

int RenderSettings::QualityLevel() {
    return S().quality;
}

void RenderSettings::SetQualityLevel(int level) {
    int last = static_cast<int>(S().qualityNames.size()) - 1;
    if (level < 0 || level > last) {
        // With three names last is 2, so 7 becomes 2 and -1 becomes 0.
        int clamped = std::clamp(level, 0, last);
        Log::Warning(Format("Quality level {0} does not exist; using {1}", level, clamped));
        level = clamped;
    }
    S().quality = level;
}

const std::vector<std::string>& RenderSettings::QualityNames() {
    return S().qualityNames;
}

bool RenderSettings::FogEnabled() {
    return S().fog;
}

void RenderSettings::SetFogEnabled(bool enabled) {
    S().fog = enabled;
}

float RenderSettings::FogDensity() {
    return S().fogDensity;
}

void RenderSettings::SetFogDensity(float density) {
    if (!std::isfinite(density) || density < 0.0f) {
        Log::Error(Format("Fog density must be 0 or more, not {0}", density));
        return;
    }
    S().fogDensity = density;
}

void RenderSettings::Reset() {
    // Assigns into the existing object, so references from EnabledKeywords and QualityNames stay
    // valid but show the default contents.
    S() = RenderState();
}

}  // namespace tw
