#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace tw::ui {

// A viewport over a larger content rect, dragged along the enabled axes and kept inside
// the viewport (content smaller than the viewport sits at its top left). Put a Mask on
// the viewport to clip. The normalized position is 0..1 per axis: x from the left,
// y from the bottom (1 = the top shows).
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    ScrollRect();

    RectTransform* GetContent() const { return mContent.Get(); }
    void SetContent(RectTransform* content) { mContent = content; }
    // Without one, the scroll view's own rect.
    RectTransform* GetViewport() const;
    void SetViewport(RectTransform* viewport) { mViewport = viewport; }
    bool IsHorizontal() const { return mHorizontal; }
    void SetHorizontal(bool h) { mHorizontal = h; }
    bool IsVertical() const { return mVertical; }
    void SetVertical(bool v) { mVertical = v; }

    Vector2 GetNormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    // Raised with the normalized position whenever the content moves.
    UIEvent<Vector2>& OnValueChanged() { return mOnValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

  private:
    friend void RegisterWidgetTypes();
    // Moves the content to `anchored`, kept inside the viewport.
    void MoveContent(Vector2 anchored);
    // The content's and the viewport's boxes in viewport space.
    bool Bounds(Rect& content, Rect& view);

    Ref<RectTransform> mContent;
    Ref<RectTransform> mViewport;
    bool mHorizontal = true;
    bool mVertical = true;
    bool mDragging = false;
    Vector2 mPointerStart;
    Vector2 mContentStart;
    UIEvent<Vector2> mOnValueChanged;
};

}  // namespace tw::ui
