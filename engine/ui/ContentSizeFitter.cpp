/*
 * Resizes a rect during layout to the preferred size of the content on the same object. Changes of
 * mode or enabling only mark the layout dirty; Fit does the measuring, and its result tells the
 * caller whether the size delta moved.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace tw::ui {

ContentSizeFitter::ContentSizeFitter() {
    SetReceivesUpdates(false);
}

void ContentSizeFitter::OnEnable() {
    RectTransform::MarkLayoutDirty();
}

void ContentSizeFitter::OnDisable() {
    RectTransform::MarkLayoutDirty();
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    mHorizontal = mode;
    RectTransform::MarkLayoutDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    mVertical = mode;
    RectTransform::MarkLayoutDirty();
}

bool ContentSizeFitter::Fit(RectTransform& self, const Rect& current) {
    if (mHorizontal == FitMode::Unconstrained && mVertical == FitMode::Unconstrained)
        return false;
    ILayoutElement* element = nullptr;
    GameObject* go = GetGameObject();
    // The first enabled layout element in component order wins. One that is not a Behaviour has no
    // enabled switch and counts as on.
    for (size_t i = 0, n = go->ComponentCount(); i < n && !element; ++i) {
        auto* e = dynamic_cast<ILayoutElement*>(go->GetComponentAt(i));
        auto* b = dynamic_cast<Behaviour*>(go->GetComponentAt(i));
        if (e && (!b || b->IsEnabled()))
            element = e;
    }
    Vector2 want{current.width, current.height};
    if (element) {
        if (mHorizontal == FitMode::PreferredSize)
            want.x = element->PreferredSize(Axis::Horizontal, current);
        // Height is measured after width and against the new width, because wrapped content grows
        // taller as it gets narrower.
        if (mVertical == FitMode::PreferredSize)
            want.y = element->PreferredSize(Axis::Vertical,
                                            Rect(current.x, current.y, want.x, current.height));
    } else {
        // Nothing to measure: no content wants no room.
        if (mHorizontal == FitMode::PreferredSize)
            want.x = 0;
        if (mVertical == FitMode::PreferredSize)
            want.y = 0;
    }
    Vector2 delta = self.GetSizeDelta();
    // Only the difference is added, so the share that comes from the anchors stays: current 100,
    // wanted 140 and delta -20 give 20.
    Vector2 next{delta.x + (want.x - current.width), delta.y + (want.y - current.height)};
    if (next == delta)
        return false;
    // Set the fields directly: a layout pass is running.
    self.mSizeDelta = next;
    return true;
}

}  // namespace tw::ui
