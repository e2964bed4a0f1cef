/*
 * Slides a content rect within a viewport, by dragging or by a normalized position. Both ways end
 * in MoveContent, which moves the content, measures it, pulls it back to the viewport's edges and
 * then tells the listeners. Measurements are in the viewport's local space, so edges compare
 * directly. A drag remembers where pointer and content began, and each drag event is worked out
 * from that start.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransformUtility.h"

namespace tw::ui {

ScrollRect::ScrollRect() {
    SetReceivesUpdates(false);
}

RectTransform* ScrollRect::GetViewport() const {
    if (RectTransform* v = mViewport.Get())
        return v;
    // Without a viewport of its own, the scroll area is the rect of this object.
    return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& content, Rect& view) {
    RectTransform* c = mContent.Get();
    RectTransform* v = GetViewport();
    if (!c || !v)
        return false;
    view = v->GetRect();
    content = RectTransformUtility::CalculateRelativeBounds(*v, *c);
    return true;
}

void ScrollRect::MoveContent(Vector2 anchored) {
    RectTransform* c = mContent.Get();
    if (!c)
        return;
    Vector2 was = c->GetAnchoredPosition();
    if (!mHorizontal)
        anchored.x = was.x;
    if (!mVertical)
        anchored.y = was.y;
    // The content is moved first and measured afterwards, so the correction is based on its real
    // corners.
    c->SetAnchoredPosition(anchored);
    Rect content, view;
    if (!Bounds(content, view))
        return;
    Vector2 fix;
    // Along x the left edges meet when the content is narrower; along y the tops.
    if (content.width <= view.width) {
        fix.x = view.x - content.x;
    } else if (content.x > view.x) {
        fix.x = view.x - content.x;
    } else if (content.x + content.width < view.x + view.width) {
        // A gap on the right is closed: with a view from -100 to 100 and content from -250 to 50,
        // the fix is 50.
        fix.x = view.x + view.width - (content.x + content.width);
    }
    float cTop = content.y + content.height, vTop = view.y + view.height;
    if (content.height <= view.height) {
        fix.y = vTop - cTop;
    } else if (cTop < vTop) {
        fix.y = vTop - cTop;
    } else if (content.y > view.y) {
        fix.y = view.y - content.y;
    }
    if (!mHorizontal)
        fix.x = 0;
    if (!mVertical)
        fix.y = 0;
    Vector2 now = c->GetAnchoredPosition() + fix;
    if (!(fix == Vector2()))
        c->SetAnchoredPosition(now);
    // Compared with the position before the move, so a drag against the limit that is pulled fully
    // back reports nothing.
    if (!(now == was))
        mOnValueChanged.Invoke(GetNormalizedPosition());
}

Vector2 ScrollRect::GetNormalizedPosition() {
    Rect content, view;
    if (!Bounds(content, view))
        return {};
    Vector2 out;
    float spareX = content.width - view.width;
    float spareY = content.height - view.height;
    // 0 shows the left or bottom end, 1 the right or top. A view starting at 0 over content
    // starting at -150 with 300 to spare gives 0.5. With nothing to spare the results are 0 and 1,
    // matching the left and top alignment in MoveContent.
    out.x = spareX > 0 ? (view.x - content.x) / spareX : 0.0f;
    out.y = spareY > 0 ? (view.y - content.y) / spareY : 1.0f;
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y))
        return Log::Error("ScrollRect: a position must be finite", this);
    RectTransform* c = mContent.Get();
    Rect content, view;
    if (!c || !Bounds(content, view))
        return;
    float spareX = content.width - view.width;
    float spareY = content.height - view.height;
    Vector2 move;
    // The inverse of GetNormalizedPosition: with 300 to spare and the view at 0, position 0.5 puts
    // the content's edge at -150. Values outside 0 to 1 are pulled back by MoveContent.
    if (spareX > 0)
        move.x = (view.x - spareX * position.x) - content.x;
    if (spareY > 0)
        move.y = (view.y - spareY * position.y) - content.y;
    MoveContent(c->GetAnchoredPosition() + move);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*e*/) {
    mDragging = false;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = GetViewport();
    if (!mContent.Get() || !v || e.button != MouseButton::Left)
        return;
    // From the press, so that the content stays under the finger past the threshold.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *v, e.pressPosition, e.pressEventCamera, mPointerStart))
        return;
    mContentStart = mContent->GetAnchoredPosition();
    // Set only once both starting points are known; OnDrag ignores events until then.
    mDragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = GetViewport();
    if (!mDragging || !v)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position,
                                                                  e.pressEventCamera, local))
        return;
    // Uses the whole distance from the start, not steps between events, so content held at a limit
    // picks up the pointer again at the same spot when it returns.
    MoveContent(mContentStart + (local - mPointerStart));
}

void ScrollRect::OnEndDrag(PointerEventData& /*e*/) {
    mDragging = false;
}

}  // namespace tw::ui
