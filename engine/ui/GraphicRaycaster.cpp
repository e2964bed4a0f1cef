/*
 * Finds which graphics lie under a screen point by walking the canvas trees in reverse drawing
 * order, topmost first. Both entry points bring the layout up to date and share Run, which starts
 * one recursive Visit per root canvas. Visit carries the canvas group state downwards and tests
 * each object after its children. The search either stops at the first hit or collects them all,
 * depending on which output pointer is set.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tw::ui {

namespace {

// Exactly one of `all` and `top` is set; Visit writes through `all` without a check whenever `top`
// is null.
struct Walk {
    Vector2 screen;
    const Camera* camera;
    GameObject* canvasObject;
    std::vector<RaycastResult>* all;
    RaycastResult* top;
};

bool IsEnabled(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    // A component that is not a Behaviour has no enabled flag and counts as enabled.
    return !b || b->IsEnabled();
}

bool FiltersAgree(GameObject* go, const Walk& w) {
    for (; go; go = go->ParentObject()) {
        RectTransform* rt = RectTransform::Of(go);
        // hasFilter saves scanning the components of rects without a filter. The canvas check is
        // repeated here because `continue` would skip the one below and let the climb run past the
        // canvas.
        if (rt && !rt->GetParts().hasFilter) {
            if (go == w.canvasObject)
                break;
            continue;
        }
        for (size_t i = 0, n = go->ComponentCount(); i < n; ++i) {
            Component* c = go->GetComponentAt(i);
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c);
            if (filter && IsEnabled(c) && !filter->IsRaycastLocationValid(w.screen, w.camera))
                return false;
        }
        if (go == w.canvasObject)
            break;
    }
    return true;
}

// Visits the subtree in reverse drawing order; true once the walk may stop.
bool Visit(GameObject* go, Walk& w, bool blocked) {
    if (!go->ActiveSelf())
        return false;
    RectTransform* rt = RectTransform::Of(go);
    if (!rt)
        return false;
    const RectTransform::Parts& parts = rt->GetParts();
    // A group that does not block raycasts shuts off its subtree. A deeper group reopens it only
    // if it both blocks raycasts and ignores its parents; otherwise the inherited state stands.
    if (CanvasGroup* group = parts.group; group && group->IsEnabled()) {
        if (!group->BlocksRaycasts())
            blocked = true;
        else if (group->IgnoresParentGroups())
            blocked = false;
    }
    bool inside = true;
    if (Mask* mask = parts.mask; mask && mask->IsEnabled())
        inside = RectTransformUtility::RectangleContainsScreenPoint(*rt, w.screen, w.camera);
    // A point outside an enabled mask rules out the whole subtree, the mask's own graphic
    // included.
    if (!inside)
        return false;
    Transform* t = go->GetTransform();
    // Children draw over their parent and later siblings over earlier ones, so the last child is
    // asked first and the object itself last.
    for (int i = t->ChildCount() - 1; i >= 0; --i) {
        if (Visit(t->GetChild(i)->GetGameObject(), w, blocked))
            return true;
    }
    // Tested only after the children, since a group further down may have lifted the block for its
    // own subtree.
    if (blocked)
        return false;
    Graphic* g = parts.graphic;
    if (!g || !g->IsEnabled() || !g->IsRaycastTarget())
        return false;
    // The filters come last because they need another climb to the canvas, which is then made only
    // for graphics that were really hit.
    if (!g->HitTest(w.screen, w.camera) || !FiltersAgree(go, w))
        return false;
    RaycastResult hit{go, g, w.screen};
    if (w.top) {
        *w.top = hit;
        // True passes up through every level and ends Run as well, so nothing underneath can
        // replace this hit.
        return true;
    }
    w.all->push_back(hit);
    return false;
}

bool Run(Vector2 screen, std::vector<RaycastResult>* all, RaycastResult* top) {
    static std::vector<Canvas*> roots;
    Canvas::RootCanvases(roots);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas* canvas = *it;
        const Camera* camera = canvas->EventCamera();
        // Only an overlay canvas can be tested without a camera; others lacking one are skipped.
        if (canvas->GetRenderMode() != RenderMode::ScreenSpaceOverlay && !camera)
            continue;
        GameObject* go = canvas->GetGameObject();
        Walk w{screen, camera, go, all, top};
        if (Visit(go, w, false))
            return true;
    }
    return false;
}

}  // namespace

bool GraphicRaycaster::RaycastTop(Vector2 screen, RaycastResult& out) {
    out = RaycastResult();
    // Hit tests read the rects, so pending layout has to be settled before the walk.
    RectTransform::LayoutAll();
    return Run(screen, nullptr, &out);
}

void GraphicRaycaster::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
    RectTransform::LayoutAll();
    // Hits are appended to whatever `out` already holds, topmost first.
    Run(screen, &out, nullptr);
}

}  // namespace tw::ui
