/*
 * Draws one ItemSlot and turns pointer events on it into holds, clicks and drags. SetData ends a
 * press on the old slot and moves the change subscription to the new one, whose changes then lead
 * back to Refresh. A press is a single timestamp, negative while there is none: Update reports the
 * hold, Release closes it and may click, and a starting drag drops it. Drags go through the static
 * state of UIItemSlotDragData, where the view dropped on finds the origin; moving the items is
 * left to ItemSlot::OnDrop.
 */
#include "game/ui/widgets/UIItemSlot.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/ui/SpriteRegistry.h"
#include "framework/core/Delegate.h"
#include "game/data/DataItemEquip.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/inventory/ItemName.h"
#include "game/player/MPlayer.h"
#include "game/ui/widgets/ItemIcon.h"
#include "game/ui/widgets/UIItemSlotDragData.h"

namespace Game::Tidewend {

namespace {

// A null slot tells the listeners that the hold has ended.
void BroadcastHold(UIItemSlot* rSlot) {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastItemSlotHold(rSlot);
}

void SetText(tw::ui::Text* rText, std::string rValue) {
    if (rText != nullptr && rText->GetText() != rValue)
        rText->SetText(std::move(rValue));
}

void Show(tw::Component* rPart, bool bShown) {
    if (rPart != nullptr && rPart->GetGameObject()->ActiveSelf() != bShown)
        rPart->GetGameObject()->SetActive(bShown);
}

// Equipment of an equip slot's pair.
bool IsEquipOf(ItemSlot& rSlot, EEquipPair nPair) {
    const DataItemEquip* equip = rSlot.Equip();
    return equip != nullptr && equip->Pair == nPair;
}

}  // namespace

void UIItemSlot::SetData(ItemSlot* rSlot, bool bSelect) {
    // Release comes first, while Data is still the old slot, so that a short press in progress
    // clicks the item it began on.
    Release();
    StopListening();
    if (rSlot == nullptr) {
        // Letting go: nothing to show or listen to until the next slot.
        Data = nullptr;
        return;
    }
    TListItem::SetData(rSlot, bSelect);
    Listen(rSlot);
}

void UIItemSlot::Refresh() {
    ItemSlot* slot = Data;
    if (slot == nullptr) {
        tw::Log::Warning("UIItemSlot: refreshed without a slot; nothing shown");
        return;
    }
    // An equip slot first gets its pair's name, which stays while it is empty; a filled slot
    // overwrites it with the item's name below.
    const bool needsPair = slot->NeedEquipPair != EEquipPair::None;
    Show(UIPairIcon.Get(), needsPair);
    if (needsPair) {
        const GameSetting* setting = GameSetting::Instance();
        const auto pair = static_cast<int32_t>(slot->NeedEquipPair);
        const std::string* icon = setting ? setting->GetEquipPairIcon(pair) : nullptr;
        const std::string* name = setting ? setting->GetEquipPairName(pair) : nullptr;
        if (tw::ui::Image* image = UIPairIcon.Get())
            image->SetSprite(icon ? tw::SpriteRegistry::Find(*icon) : nullptr);
        SetText(UIName.Get(), name ? *name : std::string());
    } else {
        SetText(UIName.Get(), std::string());
    }
    // Comes before the selection mark is drawn, since that reads mSelect.
    if (slot->IsEmpty() && mSelect)
        OnUnselect();
    // The mark on a quick slot follows the player's HoldSlot and ignores this view's own
    // selection.
    if (slot->SlotType == EItemSlotType::Quick) {
        const MPlayer* player = MPlayer::Instance();
        Show(UISel.Get(), player != nullptr && player->HoldSlot.get() == slot);
    } else {
        Show(UISel.Get(), AllowSelect && mSelect);
    }
    if (slot->IsEmpty()) {
        if (tw::ui::Image* icon = UIIcon.Get()) {
            icon->SetSprite(nullptr);
            Show(icon, false);
        }
        SetText(UINum.Get(), std::string());
        if (tw::GameObject* bg = UIBgNum.Get(); bg && bg->ActiveSelf())
            bg->SetActive(false);
        return;
    }
    SetText(UIName.Get(), ItemName::GetName(*slot));
    if (tw::ui::Image* icon = UIIcon.Get()) {
        Show(icon, true);
        icon->SetSprite(ItemIcon::Find(slot->ItemId));
    }
    // A single item shows no number: Count 1 gives an empty text and hides the backdrop, Count 5
    // gives "5" and shows it.
    SetText(UINum.Get(), slot->Count > 1 ? tw::Format("{0}", slot->Count) : std::string());
    const bool hasNum = UINum.Get() != nullptr && !UINum.Get()->GetText().empty();
    if (tw::GameObject* bg = UIBgNum.Get(); bg && bg->ActiveSelf() != hasNum)
        bg->SetActive(hasNum);
}

void UIItemSlot::OnPointerDown(tw::ui::PointerEventData&) {
    // A second press while one is running does not restart the clock.
    if (IsPressed() || Data == nullptr || Data->IsEmpty())
        return;
    mLastPointerDownTime = tw::Time::GameTime();
}

void UIItemSlot::OnPointerUp(tw::ui::PointerEventData&) {
    Release();
}

void UIItemSlot::Update() {
    // mIsHold keeps the report to one per press.
    if (!IsPressed() || mIsHold)
        return;
    if (tw::Time::GameTime() - mLastPointerDownTime >= kHoldTime) {
        mIsHold = true;
        BroadcastHold(this);
    }
}

void UIItemSlot::Release() {
    if (!IsPressed()) {
        mIsHold = false;
        return;
    }
    // Hold and click do not exclude each other. Pressed at 10.0 and released at 10.5, a held slot
    // ends its hold and still clicks (0.5 <= 0.8); released at 10.9 it just ends the hold.
    const bool click = tw::Time::GameTime() - mLastPointerDownTime <= kClickTime;
    // The press ends before the click: the click may rebuild the list, rebinding this
    // widget, whose rebinding releases again.
    EndHold();
    if (click)
        OnClick();
}

void UIItemSlot::EndHold() {
    const bool wasHold = mIsHold;
    mLastPointerDownTime = -1.0f;
    mIsHold = false;
    if (wasHold)
        BroadcastHold(nullptr);
}

void UIItemSlot::OnBeginDrag(tw::ui::PointerEventData& e) {
    if (!AllowDrag || Data == nullptr || Data->IsEmpty()) {
        e.DeclineDrag();
        return;
    }
    // The press is dropped without a click, so the pointer-up that ends the drag finds none and
    // selects nothing.
    EndHold();
    UIItemSlotDragData::DoBeginDragUI(this, e,
                                      GetGameObject()->GetComponent<tw::ui::RectTransform>());
}

void UIItemSlot::OnDrag(tw::ui::PointerEventData& e) {
    if (AllowDrag)
        UIItemSlotDragData::DoDragUI(e, GetGameObject()->GetComponent<tw::ui::RectTransform>());
}

void UIItemSlot::OnEndDrag(tw::ui::PointerEventData&) {
    if (AllowDrag)
        UIItemSlotDragData::Clear();
}

void UIItemSlot::OnDrop(tw::ui::PointerEventData&) {
    UIItemSlot* origin = UIItemSlotDragData::DragOrigin.Get();
    if (!AllowDrag || origin == nullptr || origin == this || Data == nullptr ||
        origin->Data == nullptr)
        return;
    ItemSlot& target = *Data;
    ItemSlot& dragged = *origin->Data;
    if (target.NeedEquipPair != EEquipPair::None && !IsEquipOf(dragged, target.NeedEquipPair))
        return;
    // What an equip slot would take back in a swap must be equipment of its pair too.
    if (dragged.NeedEquipPair != EEquipPair::None && !target.IsEmpty() &&
        !IsEquipOf(target, dragged.NeedEquipPair))
        return;
    target.OnDrop(dragged);
}

void UIItemSlot::OnDisable() {
    // The drag ends here when its origin is disabled; a different slot going away leaves it
    // running.
    if (AllowDrag && UIItemSlotDragData::DragOrigin.Get() == this)
        UIItemSlotDragData::Clear();
}

void UIItemSlot::OnFree() {
    StopListening();
}

void UIItemSlot::Listen(ItemSlot* rSlot) {
    if (rSlot == nullptr)
        return;
    rSlot->OnSlotChanged.Subscribe(
        Skerrow::Delegate<void(ItemSlot*)>(this, &UIItemSlot::OnSlotChanged));
    mListened = rSlot;
}

void UIItemSlot::StopListening() {
    // mListened remembers the slot subscribed to, independently of Data; the delegate is rebuilt
    // from the same object and method to match the subscribed one.
    if (mListened != nullptr)
        mListened->OnSlotChanged.Unsubscribe(
            Skerrow::Delegate<void(ItemSlot*)>(this, &UIItemSlot::OnSlotChanged));
    mListened = nullptr;
}

void UIItemSlot::OnSlotChanged(ItemSlot*) {
    Refresh();
}

}  // namespace Game::Tidewend
