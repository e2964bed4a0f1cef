/*
 * Walks the widget trees depth first and lets each visible graphic append its quads to the draw
 * list. Append brings the layout up to date, then draws each root canvas with the shared paint
 * state set to its camera; Draw passes the group alpha down by value, so siblings do not affect
 * each other.
 */
#include "engine/ui/UIPainter.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIDrawList.h"

namespace tw::ui {

void UIPainter::Draw(GameObject* go, UIDrawList& list, float alpha) {
    // Returning here skips the children too.
    if (!go->ActiveSelf())
        return;
    RectTransform* rt = RectTransform::Of(go);
    if (!rt)
        return;
    const RectTransform::Parts& parts = rt->GetParts();
    // Nested groups multiply, 0.5 inside 0.5 giving 0.25, unless the inner one ignores its
    // parents.
    if (CanvasGroup* group = parts.group; group && group->IsEnabled())
        alpha = group->IgnoresParentGroups() ? group->GetAlpha() : alpha * group->GetAlpha();
    Mask* mask = parts.mask && parts.mask->IsEnabled() ? parts.mask : nullptr;
    Graphic* g = parts.graphic;
    if (g && g->IsEnabled() && (!mask || mask->ShowsMaskGraphic())) {
        // Set again for each graphic, since the state is shared and the widget drawn before left
        // its own value.
        Graphic::Painting().groupAlpha = alpha;
        if (g->DrawColor().a > 0)
            g->Populate(list);
    }
    // Pushed after the mask's own graphic, so only the children are clipped by it.
    if (mask)
        list.PushClip(RectTransformUtility::ScreenBounds(*rt, Graphic::Painting().camera));
    Transform* t = go->GetTransform();
    for (int i = 0, n = t->ChildCount(); i < n; ++i)
        Draw(t->GetChild(i)->GetGameObject(), list, alpha);
    if (mask)
        list.PopClip();
}

void UIPainter::Paint(UIDrawList& list) {
    list.Clear();
    Append(list);
}

void UIPainter::Append(UIDrawList& list) {
    RectTransform::LayoutAll();
    static std::vector<Canvas*> roots;
    Canvas::RootCanvases(roots);
    Graphic::PaintState& state = Graphic::Painting();
    for (Canvas* canvas : roots) {
        const Camera* camera = canvas->EventCamera();
        if (canvas->GetRenderMode() != RenderMode::ScreenSpaceOverlay && !camera)
            continue;
        state = {true, camera, 1.0f};
        Draw(canvas->GetGameObject(), list, 1.0f);
    }
    state = Graphic::PaintState();
}

}  // namespace tw::ui
