#include "engine/ui/UIPainter.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIDrawList.h"

namespace tw::ui {

namespace {

void Draw(GameObject* go, UIDrawList& list, const Camera* camera) {
    if (!go->ActiveSelf())
        return;
    Mask* mask = go->GetComponent<Mask>();
    if (mask && !mask->IsEnabled())
        mask = nullptr;
    Graphic* g = go->GetComponent<Graphic>();
    if (g && g->IsEnabled() && (!mask || mask->ShowsMaskGraphic()) && g->DrawColor().a > 0)
        g->Populate(list);
    RectTransform* rt = mask ? go->GetComponent<RectTransform>() : nullptr;
    if (rt)
        list.PushClip(RectTransformUtility::ScreenBounds(*rt, camera));
    Transform* t = go->GetTransform();
    for (int i = 0, n = t->ChildCount(); i < n; ++i)
        Draw(t->GetChild(i)->GetGameObject(), list, camera);
    if (rt)
        list.PopClip();
}

}  // namespace

void UIPainter::Paint(UIDrawList& list) {
    list.Clear();
    Append(list);
}

void UIPainter::Append(UIDrawList& list) {
    RectTransform::LayoutAll();
    static std::vector<Canvas*> roots;
    Canvas::RootCanvases(roots);
    for (Canvas* canvas : roots) {
        const Camera* camera = canvas->EventCamera();
        if (canvas->GetRenderMode() != RenderMode::ScreenSpaceOverlay && !camera)
            continue;
        Draw(canvas->GetGameObject(), list, camera);
    }
}

}  // namespace tw::ui
