/*
 * Shows a required item through an inner UIItemSlot used for display, and sets the player's count
 * against the required one.
 */
#include "game/ui/widgets/UIItemSlotRequire.h"

#include "engine/core/Format.h"
#include "game/player/MPlayer.h"
#include "game/ui/widgets/UIItemSlot.h"

namespace Game::Tidewend {

void UIItemSlotRequire::Refresh() {
    if (Data == nullptr)
        return;
    if (Game::Tidewend::UIItemSlot* slot = UIItemSlot.Get()) {
        // With AllowDrag off the inner view also refuses drops, not just drags.
        slot->AllowDrag = false;
        slot->AllowSelect = false;
        slot->SetData(Data, false);
        // Data->Count is the required amount; the "have/required" label replaces the inner view's
        // own number.
        if (tw::GameObject* bg = slot->UIBgNum.Get())
            bg->SetActive(false);
    }
    const MPlayer* player = MPlayer::Instance();
    const int32_t have = player ? player->GetItemCount(Data->ItemId, true) : 0;
    if (tw::ui::Text* num = UINum.Get()) {
        // With 2 of 3 the label reads "2/3" in red, with 3 of 3 "3/3" in green.
        num->SetText(tw::Format("{0}/{1}", have, Data->Count));
        num->SetColor(have < Data->Count ? tw::Color(1, 0, 0, 1) : tw::Color(0, 1, 0, 1));
    }
}

void UIItemSlotRequire::OnFree() {
    if (Game::Tidewend::UIItemSlot* slot = UIItemSlot.Get())
        slot->SetData(nullptr, false);
    Data = nullptr;
}

}  // namespace Game::Tidewend
