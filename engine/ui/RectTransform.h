#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tw {
class Transform;
}

namespace tw::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class ILayoutGroup;
class Mask;

enum class Axis { Horizontal = 0, Vertical = 1 };

// The rectangle of a widget, placed in its parent's rectangle: anchors (0..1 of the
// parent), a pivot (0..1 of its own size), the anchored position (pivot from the anchors'
// reference point) and the size delta (size minus the anchors' span). Rotation and scale
// are the transform's. The layout writes the transform's local position; every read of a
// rect or a world value lays out a dirty tree first. Widgets on an overlay canvas have
// their world positions in screen pixels.
class RectTransform final : public Component {
  public:
    // A new widget object under `parent` (null: a scene root).
    static RectTransform* Create(std::string name, RectTransform* parent = nullptr);

    Vector2 GetAnchorMin() const { return mAnchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 GetAnchorMax() const { return mAnchorMax; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 GetPivot() const { return mPivot; }
    void SetPivot(Vector2 v);
    Vector2 GetAnchoredPosition() const { return mAnchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    // x and y are the anchored position; z is the local depth.
    Vector3 GetAnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 GetSizeDelta() const { return mSizeDelta; }
    void SetSizeDelta(Vector2 v);
    // The lower left and upper right corners from their anchors.
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis, the anchors kept.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors and offsets so that the rect fills its parent.
    void StretchToParent();

    // The rect in local units around the pivot (x, y = lower left).
    Rect GetRect();
    Vector2 GetSize() { return {GetRect().width, GetRect().height}; }
    // The rect as the last layout left it (no layout runs: for layout code).
    const Rect& LaidOutRect() const { return mRect; }
    // Corners bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 (&out)[4]);
    void GetWorldCorners(Vector3 (&out)[4]);

    // World pose, laid out first. Setting the world position moves the anchored position.
    Vector3 GetPosition();
    void SetPosition(Vector3 world);
    Vector3 GetLocalPosition();
    void SetLocalRotation(Quaternion q);
    Quaternion GetLocalRotation() const;
    void SetLocalEulerAngles(Vector3 e);
    void SetLocalScale(Vector3 s);
    Vector3 GetLocalScale() const;
    Vector3 TransformPoint(Vector3 local);
    Vector3 InverseTransformPoint(Vector3 world);

    // Hierarchy changes that the layout must see (the sibling order places grid cells).
    void SetParent(RectTransform* parent, bool worldPositionStays = true);
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // The rect transform of the parent object, if it has one.
    RectTransform* ParentRect() const;

    // Something a layout depends on changed (a text's preferred size, a hierarchy change
    // made through the plain transform).
    static void MarkLayoutDirty();
    static bool IsLayoutDirty();
    // Lays out every dirty tree now; does nothing when nothing changed.
    static void LayoutAll();
    // Counts the layout passes run (to see that nothing is laid out when nothing changes).
    static uint64_t LayoutPassCount();

    // The interface components of this widget's object, looked up again only when its
    // components change (the per-frame walks use these instead of searches).
    struct Parts {
        Graphic* graphic = nullptr;
        Mask* mask = nullptr;
        CanvasGroup* group = nullptr;
        Canvas* canvas = nullptr;
        ILayoutGroup* layoutGroup = nullptr;
        ContentSizeFitter* fitter = nullptr;
        bool hasFilter = false;  // a hit filter
    };
    const Parts& GetParts();
    // The rect transform of an object (null when it has none), quickly for widgets.
    static RectTransform* Of(const GameObject* go);

    // For layout groups: places this rect from the parent's upper left corner, size fixed.
    void DriveFromTopLeft(Vector2 position, Vector2 size);

    RectTransform();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend void RegisterWidgetTypes();
    friend class Canvas;
    friend class ContentSizeFitter;

    void EnsureLaidOut();
    // Lays out this rect in `parentRect` (the parent's local rect), then its children.
    void LayoutSubtree(const Rect& parentRect);
    void ApplyOwnRect(const Rect& parentRect);
    Rect ParentRectForLayout();
    void ChangedSize();

    Vector2 mAnchorMin{0.5f, 0.5f};
    Vector2 mAnchorMax{0.5f, 0.5f};
    Vector2 mAnchoredPosition;
    Vector2 mSizeDelta{100.0f, 100.0f};
    Vector2 mPivot{0.5f, 0.5f};

    Rect mRect;
    Rect mParentRect;
    Parts mParts;
    uint32_t mPartsVersion = 0;
    bool mPartsKnown = false;
    uint64_t mLaidPass = 0;
    int mRegistry = -1;
};

}  // namespace tw::ui
