/*
 * Draws one entry of a craft list and passes its click to the list item base. Pooled entries are
 * reused, so OnFree strips the data and Refresh does nothing until new data arrives. The inventory
 * subscription is made in Awake and ended in OnDestroy, not on leaving the pool and returning to
 * it.
 */
#include "game/ui/panels/UICraftListItem.h"

#include "framework/core/Delegate.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"
#include "game/ui/panels/PanelParts.h"
#include "game/ui/widgets/ItemIcon.h"

namespace Game::Tidewend {

namespace {

using AddHandler = Skerrow::Delegate<void(int32_t, int32_t)>;

}  // namespace

void UICraftListItem::Awake() {
    if (GameEvent* events = GameEvent::Instance()) {
        const AddHandler handler(this, &UICraftListItem::OnAddItem);
        events->OnAddItem.Unsubscribe(handler);
        events->OnAddItem.Subscribe(handler);
    }
    if (tw::ui::Button* button = Button.Get())
        mClickToken = button->OnClick().AddListener([this] { OnClick(); });
}

void UICraftListItem::OnDestroy() {
    if (GameEvent* events = GameEvent::GInstance.Get())
        events->OnAddItem.Unsubscribe(AddHandler(this, &UICraftListItem::OnAddItem));
    if (tw::ui::Button* button = Button.Get())
        button->OnClick().RemoveListener(mClickToken);
}

void UICraftListItem::OnFree() {
    Data = nullptr;
    // Otherwise the next item shown by this entry would start out with the selection frame.
    mSelect = false;
}

// Any add redraws the entry, because the item added may be this one, whose new mark then has to
// go.
void UICraftListItem::OnAddItem(int32_t, int32_t) {
    Refresh();
}

void UICraftListItem::Refresh() {
    // A pooled entry without data has nothing to show.
    if (Data == nullptr)
        return;
    if (tw::ui::Image* icon = Icon.Get())
        icon->SetSprite(ItemIcon::Find(Data->Id));
    if (tw::ui::Text* name = Name.Get())
        name->SetText(Data->Name);
    PanelParts::Show(Select.Get(), IsSelected());
    const MPlayer* player = MPlayer::Instance();
    PanelParts::Show(NewFlag.Get(), player != nullptr && player->ItemIsNew(Data->Id));
}

}  // namespace Game::Tidewend
