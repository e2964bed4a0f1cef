/*
 * Converts points between world, viewport and screen space for a perspective camera, and keeps the
 * list of enabled cameras that Main() searches. Screen conversions go through viewport space, so
 * the perspective arithmetic stays in the viewport functions and the projection matrix. Sizes are
 * derived from the screen on each call, so a resize shows in the next result.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace tw {

namespace {
std::vector<Camera*>& Cameras() {
    // Never deleted, so a camera that is disabled while the program exits can still take itself
    // off the list.
    static auto* list = new std::vector<Camera*>();
    return *list;
}
}  // namespace

Camera* Camera::Main() {
    for (Camera* c : Cameras()) {
        if (c->CompareTag("MainCamera"))
            return c;
    }
    return nullptr;
}

// This is the live list: enabling or disabling a camera inside a loop over it can invalidate the
// loop's iterators.
const std::vector<Camera*>& Camera::AllCameras() {
    return Cameras();
}

void Camera::OnEnable() {
    auto& list = Cameras();
    // Keeps a camera from being listed twice when it is enabled again without a disable in
    // between.
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
}

void Camera::OnDisable() {
    auto& list = Cameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Camera::SetFieldOfView(float degrees) {
    if (!std::isfinite(degrees) || degrees <= 0.0f || degrees >= 180.0f) {
        Log::Error(Format("Camera '{0}': a field of view of {1} degrees is not possible", GetName(),
                          degrees),
                   this);
        return;
    }
    mFieldOfView = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // The comparisons are negated so that NaN is refused too, as NaN > 0 is false. On refusal both
    // old planes stay.
    if (!(nearPlane > 0.0f) || !(farPlane > nearPlane) || !std::isfinite(farPlane)) {
        Log::Error(Format("Camera '{0}': clip planes {1} to {2} are not possible", GetName(),
                          nearPlane, farPlane),
                   this);
        return;
    }
    mNear = nearPlane;
    mFar = farPlane;
}

int Camera::PixelWidth() const {
    // At least one pixel, so Aspect() and ScreenToViewportPoint() do not divide by zero. A rect
    // width of 0.5 on 1920 pixels gives 960.
    return std::max(1, static_cast<int>(std::lround(mRect.width * Screen::Width())));
}

int Camera::PixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(mRect.height * Screen::Height())));
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    if (!t)
        return Matrix4x4::Identity();
    return Matrix4x4::TRS(t->GetPosition(), t->GetRotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    float f = 1.0f / std::tan(mFieldOfView * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 p;
    for (float& v : p.m)
        v = 0.0f;
    p.m[0] = f / Aspect();
    p.m[5] = f;
    // Element 11 copies view z into w, and the division by w then gives the depth. With near 1 and
    // far 3 these terms are 2 and -3: z = 1 gives (2 - 3) / 1 = -1, and z = 3 gives (6 - 3) / 3 =
    // 1.
    p.m[10] = (mFar + mNear) / (mFar - mNear);
    p.m[11] = 1.0f;
    p.m[14] = -2.0f * mFar * mNear / (mFar - mNear);
    return p;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = WorldToCameraMatrix().MultiplyPoint(world);
    float tanHalf = std::tan(mFieldOfView * Mathf::Deg2Rad * 0.5f);
    // A point in the camera's plane has no image; keep the sign so it lands far out.
    float z = std::fabs(v.z) < 1e-6f ? (v.z < 0.0f ? -1e-6f : 1e-6f) : v.z;
    float x = v.x / (z * tanHalf * Aspect());
    float y = v.y / (z * tanHalf);
    // The z returned is the unadjusted view depth. Behind the camera it is negative and x and y
    // come out mirrored, so callers must look at its sign before using them.
    return {0.5f + 0.5f * x, 0.5f + 0.5f * y, v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    float ox = mRect.x * Screen::Width();
    float oy = mRect.y * Screen::Height();
    return {ox + vp.x * PixelWidth(), oy + vp.y * PixelHeight(), vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    float ox = mRect.x * Screen::Width();
    float oy = mRect.y * Screen::Height();
    return {(screen.x - ox) / PixelWidth(), (screen.y - oy) / PixelHeight(), screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    const Transform* t = GetTransform();
    if (!t)
        return Vector3::Zero();
    float tanHalf = std::tan(mFieldOfView * Mathf::Deg2Rad * 0.5f);
    // Undoes WorldToViewportPoint(). vp.z is measured along the forward axis, not along the ray,
    // so a z of 0 gives the camera's position whatever x and y are.
    Vector3 local{(2.0f * vp.x - 1.0f) * vp.z * tanHalf * Aspect(),
                  (2.0f * vp.y - 1.0f) * vp.z * tanHalf, vp.z};
    return t->GetPosition() + t->GetRotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    const Transform* t = GetTransform();
    if (!t)
        return Ray();
    Vector3 onNear = ViewportToWorldPoint({vp.x, vp.y, mNear});
    return Ray(onNear, onNear - t->GetPosition());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace tw
