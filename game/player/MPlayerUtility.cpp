/*
 * Opens the amount dialog for a discard and carries the answer back to the player. The request
 * pairs the slot with an OK handler, and a function-local static owns it while the interface works
 * with a bare pointer.
 */
#include "game/player/MPlayerUtility.h"

#include "framework/core/Delegate.h"
#include "game/hub/GameEvent.h"
#include "game/hub/UIItemSplitData.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

namespace {

// The dialog answers later; the request must outlive this call.
std::shared_ptr<UIItemSplitData>& Pending() {
    static std::shared_ptr<UIItemSplitData> request;
    return request;
}

}  // namespace

void MPlayerUtility::DiscardItem(ItemSlot* rSlot) {
    auto request = std::make_shared<UIItemSplitData>();
    request->Slot = rSlot;
    request->IsDiscard = true;
    request->OnOk.Subscribe(Skerrow::Delegate<void(UIItemSplitData*, int32_t)>(
        [](UIItemSplitData* rRequest, int32_t nNum) {
            MPlayer::Instance()->DoDiscardItem(rRequest->Slot, nNum);
        }));
    // Stored before the broadcast, which passes no ownership; the previous request loses this
    // owner here.
    Pending() = request;
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastItemSplitUI(request.get());
}

UIItemSplitData* MPlayerUtility::PendingRequest() {
    return Pending().get();
}

}  // namespace Game::Tidewend
