/*
 * Keeps the enabled lights in the order they were enabled; Sun returns the first directional one.
 * Disabling a light and enabling it again moves it to the end, which can hand the role of sun to
 * another light.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace tw {

namespace {
std::vector<Light*>& Lights() {
    static auto* list = new std::vector<Light*>();
    return *list;
}
}  // namespace

Light* Light::Sun() {
    for (Light* l : Lights()) {
        if (l->mType == LightType::Directional)
            return l;
    }
    return nullptr;
}

const std::vector<Light*>& Light::AllLights() {
    return Lights();
}

void Light::OnEnable() {
    auto& list = Lights();
    // The search keeps a light from being listed twice.
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
}

void Light::OnDisable() {
    auto& list = Lights();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Light::SetIntensity(float intensity) {
    // NaN would pass the sign test alone, hence the check for finite values. A refused value
    // leaves the old intensity in place.
    if (!std::isfinite(intensity) || intensity < 0.0f) {
        Log::Error(Format("Light '{0}': an intensity of {1} is not possible", GetName(), intensity),
                   this);
        return;
    }
    mIntensity = intensity;
}

Vector3 Light::Direction() const {
    const Transform* t = GetTransform();
    return t ? t->Forward() : Vector3::Forward();
}

}  // namespace tw
