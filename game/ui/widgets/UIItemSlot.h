#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/ItemSlot.h"
#include "game/ui/widgets/TListItem.h"

namespace Game::Tidewend {

// The view of one item slot: shows the item, reports a hold (the info popup) and a short
// press (a selection to its list) on game time, and drags its slot onto other slots.
class UIItemSlot : public TListItem<UIItemSlot, ItemSlot>,
                   public tw::ui::IPointerDownHandler,
                   public tw::ui::IPointerUpHandler,
                   public tw::ui::IBeginDragHandler,
                   public tw::ui::IDragHandler,
                   public tw::ui::IEndDragHandler,
                   public tw::ui::IDropHandler {
  public:
    static constexpr float kHoldTime = 0.02f;
    // A release later than this after the press selects nothing.
    static constexpr float kClickTime = 0.8f;
    static constexpr const char* kTemplateName = "UIItemSlot";

    tw::Ref<tw::ui::Text> UIName;
    tw::Ref<tw::ui::Image> UIPairIcon;
    tw::Ref<tw::ui::Image> UIIcon;
    tw::Ref<tw::ui::Text> UINum;
    tw::Ref<tw::ui::Image> UISel;
    tw::Ref<tw::GameObject> UIBgNum;
    bool AllowDrag = true;
    bool AllowSelect = false;

    void SetData(ItemSlot* rSlot, bool bSelect) override;
    void Refresh() override;

    void OnBeginDrag(tw::ui::PointerEventData& e) override;
    void OnDrag(tw::ui::PointerEventData& e) override;
    void OnEndDrag(tw::ui::PointerEventData& e) override;
    void OnDrop(tw::ui::PointerEventData& e) override;
    void OnPointerDown(tw::ui::PointerEventData& e) override;
    void OnPointerUp(tw::ui::PointerEventData& e) override;

    bool IsPressed() const { return mLastPointerDownTime >= 0.0f; }
    bool IsHold() const { return mIsHold; }

    void OnFree() override;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    // Ends a press in progress: the hold it reported, then a click when it was short.
    void Release();
    void EndHold();
    void Listen(ItemSlot* rSlot);
    void StopListening();
    void OnSlotChanged(ItemSlot* rSlot);

    float mLastPointerDownTime = -1.0f;
    bool mIsHold = false;
    ItemSlot* mListened = nullptr;
};

}  // namespace Game::Tidewend
