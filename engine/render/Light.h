#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tw {

enum class LightType { Directional };

// A light shining along its transform's forward axis (the sun or the moon).
class Light : public Behaviour {
  public:
    // The first enabled directional light, or null.
    static Light* Sun();
    static const std::vector<Light*>& AllLights();

    LightType GetType() const { return mType; }
    Color GetColor() const { return mColor; }
    void SetColor(Color c) { mColor = c; }
    float GetIntensity() const { return mIntensity; }
    // Negative or non-finite values are refused.
    void SetIntensity(float intensity);
    // The direction the light travels in, world space.
    Vector3 Direction() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterRenderTypes();

    LightType mType = LightType::Directional;
    Color mColor{1.0f, 0.96f, 0.88f, 1.0f};
    float mIntensity = 1.0f;
};

}  // namespace tw
