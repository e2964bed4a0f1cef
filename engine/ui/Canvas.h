#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tw {
class Camera;
}

namespace tw::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a widget tree. An overlay canvas covers the screen: its rect is the screen
// divided by the scale factor, which follows the reference resolution (1280 x 720), the
// width and the height weighted by `match` in log space (0.5: the geometric mean). Its
// world units are screen pixels. A world-space canvas keeps its own rect and pose and is
// seen through the main camera. Canvases draw and take hits by sort order, then in the
// order they were enabled.
class Canvas final : public Behaviour {
  public:
    static constexpr Vector2 kReferenceResolution{1280.0f, 720.0f};

    Canvas();

    RenderMode GetRenderMode() const { return mRenderMode; }
    void SetRenderMode(RenderMode mode);
    int GetSortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }
    Vector2 GetReferenceResolution() const { return mReference; }
    // Sizes below 1 are refused.
    void SetReferenceResolution(Vector2 reference);
    float GetMatch() const { return mMatch; }
    void SetMatch(float match);

    // Screen pixels per canvas unit (1 for a world-space canvas).
    float ScaleFactor() const;
    // The scale an overlay canvas with this reference and match takes on a screen.
    static float ScaleFor(Vector2 screen, Vector2 reference, float match);
    // The camera its widgets are seen with: none for overlay, the main camera otherwise.
    Camera* EventCamera() const;
    // Not under another canvas.
    bool IsRootCanvas() const;
    RectTransform* GetRectTransform() const;

    // The first enabled canvas of the loaded scenes, in tree order.
    static Canvas* FirstInScene();
    // Enabled root canvases, back to front (sort order, then enabling order).
    static void RootCanvases(std::vector<Canvas*>& out);
    // Screen pixels per reference unit for scripts and dumps: the first root overlay
    // canvas's scale, or the scale a default canvas would have.
    static float ReferenceScale();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterWidgetTypes();
    friend class RectTransform;
    // Places the root overlay rect over the screen.
    void ApplyOverlay(RectTransform& rect);

    RenderMode mRenderMode = RenderMode::ScreenSpaceOverlay;
    int mSortingOrder = 0;
    Vector2 mReference = kReferenceResolution;
    float mMatch = 0.5f;
    uint64_t mEnableOrder = 0;
};

}  // namespace tw::ui
