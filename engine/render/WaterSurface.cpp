/*
 * Answers where the wave surface is and supplies the parameters for drawing it. Both start from
 * the WaveProfile, which is turned into a WaveKernel for a given time. Point and normal queries at
 * the current game time share one cached kernel, while DrawnKernel takes its height from the
 * material. The two can therefore differ until RefreshMaterial copies the profile's height over.
 * Enabled surfaces are listed in a shared registry.
 */
#include "engine/render/WaterSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace tw {

namespace {
std::vector<WaterSurface*>& Surfaces() {
    static auto* list = new std::vector<WaterSurface*>();
    return *list;
}

void WriteProfile(Material& m, const WaveProfile& p) {
    m.SetFloat("_WaveHeight", p.waveHeight);
}
}  // namespace

const std::vector<WaterSurface*>& WaterSurface::AllSurfaces() {
    return Surfaces();
}

Vector3 WaterSurface::PointUnder(const WaterSurface* surface, Vector3 world, bool applyRipple) {
    if (!tw::IsAlive(surface))
        return Vector3::Zero();
    return surface->GetSurfacePoint(world, applyRipple);
}

void WaterSurface::Awake() {
    // Called for its side effect: it builds the material if none is set yet.
    GetMaterial();
}

void WaterSurface::OnEnable() {
    auto& list = Surfaces();
    // Keeps a surface from being listed twice.
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
}

void WaterSurface::OnDisable() {
    auto& list = Surfaces();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void WaterSurface::SetWaveHeight(float height) {
    if (!std::isfinite(height) || height < 0.0f) {
        Log::Error(
            Format("WaterSurface '{0}': a wave height of {1} is not possible", GetName(), height),
            this);
        return;
    }
    // The material is left alone: after going from 0.5 to 2, queries use 2 while the drawn sea
    // keeps 0.5 until RefreshMaterial.
    mProfile.waveHeight = height;
}

void WaterSurface::SetProfile(const WaveProfile& profile) {
    mProfile = profile;
    if (!std::isfinite(mProfile.waveHeight) || mProfile.waveHeight < 0.0f) {
        // Unlike SetWaveHeight, a bad height is not refused but flattens the sea; the rest of the
        // profile is still taken.
        mProfile.waveHeight = 0.0f;
    }
    // The cache compares only time and height, so this count is what reveals a change in
    // wavelengths, weights or speed.
    ++mRevision;
    RefreshMaterial();
}

void WaterSurface::RefreshMaterial() {
    if (Material* m = GetMaterial())
        WriteProfile(*m, mProfile);
}

Material* WaterSurface::GetMaterial() const {
    // Built on first need, also from const callers such as DrawnKernel, and again after
    // SetMaterial was given null.
    if (!mMaterial) {
        auto* self = const_cast<WaterSurface*>(this);
        Material* m = Material::Create(Shaders::kWater, GetName() + " (sea)");
        m->SetColor("_DeepColor", {0.02f, 0.11f, 0.20f, 1.0f});
        m->SetColor("_ShallowColor", {0.05f, 0.32f, 0.38f, 1.0f});
        WriteProfile(*m, mProfile);
        self->mMaterial = Ref<Material>(m);
    }
    return mMaterial.Get();
}

void WaterSurface::SetMaterial(Material* material) {
    mMaterial = Ref<Material>(material);
    // A material that already has its own wave height keeps it, and the drawn sea then follows
    // that value.
    if (material && !material->HasFloat("_WaveHeight"))
        WriteProfile(*material, mProfile);
}

void WaterSurface::SetOceanRadius(float radius) {
    if (!std::isfinite(radius) || radius <= 0.0f) {
        Log::Error(
            Format("WaterSurface '{0}': an ocean radius of {1} is not possible", GetName(), radius),
            this);
        return;
    }
    mOceanRadius = radius;
}

WaveKernel WaterSurface::QueryKernel(double time) const {
    return mProfile.Kernel(time);
}

WaveKernel WaterSurface::DrawnKernel(double time) const {
    const Material* m = GetMaterial();
    // Only the height comes from the material; wave shapes and speed are those of the current
    // profile.
    return mProfile.Kernel(time, m ? m->GetFloat("_WaveHeight") : mProfile.waveHeight);
}

WaveKernel& WaterSurface::CachedKernel() const {
    double now = Time::GameTimeAsDouble();
    // The revisions start at 0 and 1, so the first call always builds the kernel.
    if (now != mCacheTime || mProfile.waveHeight != mCacheHeight || mRevision != mCacheRevision) {
        mCache = mProfile.Kernel(now);
        mCacheTime = now;
        mCacheHeight = mProfile.waveHeight;
        mCacheRevision = mRevision;
    }
    return mCache;
}

Vector3 WaterSurface::GetDisplacedPoint(Vector3 local, bool applyRipple) const {
    float h = CachedKernel().tw_WaveHeight({local.x, local.z}, applyRipple ? 1.0f : 0.0f);
    return {local.x, h, local.z};
}

float WaterSurface::SampleHeight(float x, float z, bool applyRipple, double time) const {
    // Builds a kernel on every call and leaves the cache alone, so other times do not disturb the
    // current one.
    return mProfile.Kernel(time).tw_WaveHeight({x, z}, applyRipple ? 1.0f : 0.0f);
}

Vector3 WaterSurface::GetSurfacePoint(Vector3 world, bool applyRipple) const {
    const Transform* t = GetTransform();
    if (!t)
        return Vector3::Zero();
    Vector3 local = t->InverseTransformPoint(world);
    // The height of the given point is dropped first, so the result lies along the object's own up
    // axis, which matters when it is tilted.
    return t->TransformPoint(GetDisplacedPoint({local.x, 0.0f, local.z}, applyRipple));
}

Vector3 WaterSurface::GetNormal(Vector3 local, bool applyRipple) const {
    auto s = CachedKernel().tw_WaveHeightAndSlope({local.x, local.z}, applyRipple ? 1.0f : 0.0f);
    // The normal leans against the slope: slopes of 1 along x and 0 along z give about (-0.71,
    // 0.71, 0).
    return Vector3(-s.y, 1.0f, -s.z).Normalized();
}

}  // namespace tw
