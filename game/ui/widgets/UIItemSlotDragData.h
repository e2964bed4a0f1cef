#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace Game::Tidewend {

class UIItemSlot;
class UIItemSlotDrag;

// The one drag of an item slot in the whole interface: its origin and the ghost that
// follows the pointer.
class UIItemSlotDragData {
  public:
    static inline tw::Ref<UIItemSlot> DragOrigin;
    static inline tw::Ref<UIItemSlotDrag> DragUI;
    // The last pointer position, on the plane of the dragged widget's rect.
    static inline tw::Vector3 MousePosition;
    static inline tw::Ref<tw::ui::Canvas> RootCanvas;

    // The zero vector, and no drag, when there is no origin or no canvas in the scene.
    static tw::Vector3 DoBeginDragUI(UIItemSlot* rDragOrigin, const tw::ui::PointerEventData& e,
                                     tw::ui::RectTransform* rRect);
    static void DoDragUI(const tw::ui::PointerEventData& e, tw::ui::RectTransform* rRect);
    // Returns the ghost to its pool and forgets the origin.
    static void Clear();
    // The ghost's pool name: the drag template of the pool, else the code-built one.
    static std::string GhostName();
};

}  // namespace Game::Tidewend
