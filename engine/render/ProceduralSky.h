#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class Light;

// A sky drawn from the sun's height, with a day-night cycle that runs by itself on game
// time. Each frame it turns its light (the sun by day, the moon by night) and sets the
// sky, ambient and fog colours of RenderEnvironment; it never sets the fog density.
class ProceduralSky : public Behaviour {
  public:
    static const std::vector<ProceduralSky*>& AllSkies();

    // Hours of the day in [0, 24): 6 sunrise, 12 noon, 18 sunset.
    float GetDayTime() const { return mDayTime; }
    // Wrapped into [0, 24); non-finite values are refused with an error.
    void SetDayTime(float hours);
    // Minutes of game time for a whole day (above 0).
    float GetDayLengthMinutes() const { return mDayLengthMinutes; }
    void SetDayLengthMinutes(float minutes);
    // Whether the time advances by itself.
    bool GetProgressTime() const { return mProgressTime; }
    void SetProgressTime(bool progress) { mProgressTime = progress; }

    // The light it turns; without one, the first directional light it finds.
    Light* GetLight() const { return mLight.Get(); }
    void SetLight(Light* light) { mLight = Ref<Light>(light); }

    // Unit vector towards the sun at `hours`.
    Vector3 SunDirectionAt(float hours) const;
    // Sets the light and the environment's colours for the current time.
    void Apply();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    friend void RegisterRenderTypes();

    float mDayTime = 9.0f;
    float mDayLengthMinutes = 24.0f;
    float mLatitude = 30.0f;
    bool mProgressTime = true;
    Ref<Light> mLight;
};

}  // namespace tw
