#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/WaveProfile.h"

namespace tw {

class Material;

// The sea: an animated wave surface in the object's local space (its local y = 0 is the
// still level), drawn as an ocean that reaches the horizon around every camera. Queries
// read the current profile at the current game time; the drawing reads the profile's
// height as of the last RefreshMaterial, as a material would.
class WaterSurface : public Behaviour {
  public:
    static const std::vector<WaterSurface*>& AllSurfaces();

    // The point of the surface above or below a world position (world space), or the
    // zero vector when there is no live surface.
    static Vector3 PointUnder(const WaterSurface* surface, Vector3 world, bool applyRipple);

    float GetWaveHeight() const { return mProfile.waveHeight; }
    // Negative or non-finite heights are refused with an error.
    void SetWaveHeight(float height);
    const WaveProfile& GetProfile() const { return mProfile; }
    void SetProfile(const WaveProfile& profile);
    // The drawn sea takes the current profile (its height included).
    void RefreshMaterial();

    // The displaced surface point of the local point (x, 0, z): (x, height there, z).
    Vector3 GetDisplacedPoint(Vector3 local, bool applyRipple) const;
    // The same at any time (seconds of game time).
    float SampleHeight(float x, float z, bool applyRipple, double time) const;
    // World position in, world point of the surface out.
    Vector3 GetSurfacePoint(Vector3 world, bool applyRipple) const;
    // Up for flat water, in local space.
    Vector3 GetNormal(Vector3 local, bool applyRipple) const;

    // The wave parameters of a moment: as queried, or as drawn (the height of the last
    // refresh).
    WaveKernel QueryKernel(double time) const;
    WaveKernel DrawnKernel(double time) const;

    // Its own material unless one was set; never null once the object is live.
    Material* GetMaterial() const;
    void SetMaterial(Material* material);

    // How far the drawn sea reaches from the camera (metres).
    float GetOceanRadius() const { return mOceanRadius; }
    void SetOceanRadius(float radius);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterRenderTypes();

    WaveKernel& CachedKernel() const;

    WaveProfile mProfile;
    float mOceanRadius = 4000.0f;
    Ref<Material> mMaterial;
    mutable WaveKernel mCache;
    mutable double mCacheTime = -1.0;
    mutable float mCacheHeight = -1.0f;
    mutable unsigned mCacheRevision = 0;
    unsigned mRevision = 1;
};

}  // namespace tw
