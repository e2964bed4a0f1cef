/*
 * Shows one shop reward in a slot of its own and grants it after a finished video. Refresh binds
 * the row's data to the slot view and the button; a press checks for room, starts the video and
 * leaves the granting to the callback.
 */
#include "game/ui/panels/UIShopItem.h"

#include <cstdint>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/ads/Ad.h"
#include "game/hub/GameEvent.h"
#include "game/items/Item.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kPackFull = "背包空间不足!!!";

bool Fits(const MPlayer& rPlayer, int32_t nItemId, int32_t nItemNum) {
    // The whole amount must fit: for 5 units with room for 3 the overflow is 2, and the answer is
    // no.
    return rPlayer.CalcAddItemOverflowCount(Item(nItemId, nItemNum)) <= 0;
}

void Tip(const char* rText) {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastTips(rText);
}

}  // namespace

void UIShopItem::OnDestroy() {
    if (tw::ui::Button* ad = BtnAd.Get())
        ad->OnClick().RemoveAllListeners();
}

void UIShopItem::Refresh() {
    if (Data == nullptr)
        return;
    UIItemSlot* view = ItemSlotView.Get();
    if (view != nullptr) {
        view->AllowDrag = false;
        view->AllowSelect = false;
    }
    // Rows come back from the pool: each binding replaces the last.
    if (tw::ui::Button* ad = BtnAd.Get()) {
        ad->OnClick().RemoveAllListeners();
        ad->OnClick().AddListener([this] { OnClickAd(); });
    }
    if (!mSlot)
        mSlot = std::make_shared<ItemSlot>();
    // The slot object is reused across bindings, so the previous reward is cleared out before the
    // new one is filled in.
    mSlot->DoClear();
    mSlot->Fill(Data->ItemId, Data->ItemNum);
    if (view != nullptr)
        view->SetData(mSlot.get(), false);
}

void UIShopItem::OnClickAd() {
    if (Data == nullptr)
        return;
    MPlayer* player = MPlayer::Instance();
    Ad* ad = Ad::Instance();
    if (player == nullptr || ad == nullptr) {
        tw::Log::Error("UIShopItem.OnClickAd: no player module or ad facade");
        return;
    }
    // Tested before the video, so that nobody watches one for a reward the pack cannot take.
    if (!Fits(*player, Data->ItemId, Data->ItemNum)) {
        Tip(kPackFull);
        return;
    }
    // The row may go back to the pool before the video answers: the reward is copied.
    const DataShop reward = *Data;
    ad->DoVAd(
        [reward](bool bIsFinish) {
            if (!bIsFinish)
                return;
            MPlayer* owner = MPlayer::Instance();
            if (owner == nullptr)
                return;
            // The pack may have filled up while the video ran, so room is tested again and nothing
            // is added if the reward no longer fits whole.
            if (!Fits(*owner, reward.ItemId, reward.ItemNum)) {
                Tip(kPackFull);
                return;
            }
            Item item(reward.ItemId, reward.ItemNum);
            owner->AddItem(item, false);
        },
        kAdRoute);
}

}  // namespace Game::Tidewend
