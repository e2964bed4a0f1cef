#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace tw {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A perspective camera looking along its transform's forward axis. Viewport points run
// from (0, 0) at the lower left to (1, 1) at the upper right, screen points in pixels of
// the camera's part of the screen; the z of both is the distance in front of the camera.
class Camera : public Behaviour {
  public:
    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    // Enabled cameras of live objects, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

    float GetFieldOfView() const { return mFieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float GetNearClipPlane() const { return mNear; }
    float GetFarClipPlane() const { return mFar; }
    // Refused (error) unless 0 < near < far.
    void SetClipPlanes(float nearPlane, float farPlane);
    float GetDepth() const { return mDepth; }  // lower draws first
    void SetDepth(float depth) { mDepth = depth; }
    CameraClearFlags GetClearFlags() const { return mClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { mClearFlags = flags; }
    Color GetBackgroundColor() const { return mBackground; }
    void SetBackgroundColor(Color c) { mBackground = c; }
    // The part of the screen, in viewport units.
    Rect GetRect() const { return mRect; }
    void SetRect(Rect r) { mRect = r; }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // View space: +z forward, +y up, +x right (the transform's own frame, unscaled).
    Matrix4x4 WorldToCameraMatrix() const;
    // Clip space of the renderer (w = view z; depth -1 at the near plane, 1 at the far).
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point; (0.5, 0.5) is the centre of the view.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterRenderTypes();

    float mFieldOfView = 60.0f;
    float mNear = 0.3f;
    float mFar = 1000.0f;
    float mDepth = 0.0f;
    CameraClearFlags mClearFlags = CameraClearFlags::Skybox;
    Color mBackground{0.19f, 0.30f, 0.47f, 1.0f};
    Rect mRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace tw
