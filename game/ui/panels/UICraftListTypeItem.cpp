/*
 * Draws one craft category of a list, marked as new while the player's data says the category
 * contains something new. Like an entry of the craft list, it is pooled: it hears item adds from
 * Awake to OnDestroy, and OnFree drops the data so that Refresh returns early in between.
 */
#include "game/ui/panels/UICraftListTypeItem.h"

#include "engine/ui/SpriteRegistry.h"
#include "framework/core/Delegate.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"
#include "game/ui/panels/PanelParts.h"

namespace Game::Tidewend {

namespace {

using AddHandler = Skerrow::Delegate<void(int32_t, int32_t)>;

}  // namespace

void UICraftListTypeItem::Awake() {
    if (GameEvent* events = GameEvent::Instance()) {
        const AddHandler handler(this, &UICraftListTypeItem::OnAddItem);
        events->OnAddItem.Unsubscribe(handler);
        events->OnAddItem.Subscribe(handler);
    }
    if (tw::ui::Button* button = Button.Get())
        mClickToken = button->OnClick().AddListener([this] { OnClick(); });
}

void UICraftListTypeItem::OnDestroy() {
    if (GameEvent* events = GameEvent::GInstance.Get())
        events->OnAddItem.Unsubscribe(AddHandler(this, &UICraftListTypeItem::OnAddItem));
    if (tw::ui::Button* button = Button.Get())
        button->OnClick().RemoveListener(mClickToken);
}

void UICraftListTypeItem::OnFree() {
    Data = nullptr;
    // The flag outlives the data, so it is reset here to keep the next category from appearing
    // selected.
    mSelect = false;
}

// The id added is not compared with the category; the player is asked again whether anything new
// is left in it.
void UICraftListTypeItem::OnAddItem(int32_t, int32_t) {
    Refresh();
}

void UICraftListTypeItem::Refresh() {
    // A pooled entry without data has nothing to show.
    if (Data == nullptr)
        return;
    if (tw::ui::Image* icon = Icon.Get())
        icon->SetSprite(tw::SpriteRegistry::Find(Data->Icon));
    if (tw::ui::Text* name = Name.Get())
        name->SetText(Data->Name);
    PanelParts::Show(Select.Get(), IsSelected());
    MPlayer* player = MPlayer::Instance();
    PanelParts::Show(NewFlag.Get(),
                     player != nullptr && player->ItemCraftTypeContainNew(Data->CraftType));
}

}  // namespace Game::Tidewend
