/*
 * Runs the interface's one drag on static state. DoBeginDragUI records the origin and takes a
 * ghost from the pool, DoDragUI moves it, and Clear gives it back; a drop target reads DragOrigin,
 * so the drop must be handled before Clear runs.
 */
#include "game/ui/widgets/UIItemSlotDragData.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/pool/PrefabMap.h"
#include "game/ui/widgets/UIItemSlot.h"
#include "game/ui/widgets/UIItemSlotDrag.h"

namespace Game::Tidewend {

namespace {

bool PointOnRect(const tw::ui::PointerEventData& e, tw::ui::RectTransform* rRect,
                 tw::Vector3& rOut) {
    // A null rect leaves rOut untouched, and the ghost then stays at the last MousePosition.
    return rRect != nullptr && tw::ui::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                                   *rRect, e.position, e.pressEventCamera, rOut);
}

void MoveGhost(tw::Vector3 rWorld) {
    if (UIItemSlotDrag* ghost = UIItemSlotDragData::DragUI.Get())
        if (auto* rect = ghost->GetGameObject()->GetComponent<tw::ui::RectTransform>())
            rect->SetPosition(rWorld);
}

}  // namespace

std::string UIItemSlotDragData::GhostName() {
    const PrefabMap* map = PrefabMap::Instance();
    if (map != nullptr)
        if (const UIItemSlotDrag* authored = map->ItemSlotDragPrefab.Get())
            return authored->GetGameObject()->GetName();
    return UIItemSlotDrag::kTemplateName;
}

tw::Vector3 UIItemSlotDragData::DoBeginDragUI(UIItemSlot* rDragOrigin,
                                              const tw::ui::PointerEventData& e,
                                              tw::ui::RectTransform* rRect) {
    if (rDragOrigin == nullptr) {
        tw::Log::Warning("UIItemSlotDragData: a drag without an origin; not started");
        return tw::Vector3();
    }
    // The canvas is kept between drags and looked up again once the reference reads absent.
    if (!RootCanvas.Get())
        RootCanvas = tw::ui::Canvas::FirstInScene();
    tw::ui::Canvas* canvas = RootCanvas.Get();
    if (canvas == nullptr)
        return tw::Vector3();
    // Must come before DragOrigin is set: it returns a ghost left from an earlier drag, and would
    // wipe the new origin if called later.
    Clear();
    DragOrigin = rDragOrigin;
    PrefabMap* map = PrefabMap::Instance();
    // Without a pool or template the drag still has its origin, so a drop works; it just shows no
    // ghost.
    UIItemSlotDrag* ghost = map ? map->TAlloc<UIItemSlotDrag>(GhostName()) : nullptr;
    if (ghost != nullptr) {
        ghost->SetData(rDragOrigin->Data, false);
        if (auto* rect = ghost->GetGameObject()->GetComponent<tw::ui::RectTransform>())
            rect->SetParent(canvas->GetGameObject()->GetComponent<tw::ui::RectTransform>(), false);
        DragUI = ghost;
    }
    PointOnRect(e, rRect, MousePosition);
    MoveGhost(MousePosition);
    return MousePosition;
}

void UIItemSlotDragData::DoDragUI(const tw::ui::PointerEventData& e, tw::ui::RectTransform* rRect) {
    if (!DragUI.Get())
        return;
    PointOnRect(e, rRect, MousePosition);
    MoveGhost(MousePosition);
}

void UIItemSlotDragData::Clear() {
    if (UIItemSlotDrag* ghost = DragUI.Get()) {
        // Forgotten before it is freed, so code run by the freeing no longer finds the ghost
        // through DragUI.
        DragUI = nullptr;
        if (PrefabMap* map = PrefabMap::Instance())
            map->TFree(ghost);
    }
    DragUI = nullptr;
    DragOrigin = nullptr;
}

}  // namespace Game::Tidewend
