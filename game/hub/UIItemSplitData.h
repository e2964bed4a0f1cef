#pragma once

#include <cstdint>

#include "framework/core/MulticastDelegate.h"

namespace Game::Tidewend {

class ItemSlot;

// A request to the amount dialog: split or discard some of a slot's stack.
class UIItemSplitData {
  public:
    ItemSlot* Slot = nullptr;
    bool IsDiscard = false;
    // (request, chosen amount)
    Skerrow::MulticastDelegate<UIItemSplitData*, int32_t> OnOk{"UIItemSplitData.OnOk"};
    Skerrow::MulticastDelegate<UIItemSplitData*> OnCancel{"UIItemSplitData.OnCancel"};

    void BroadcastOk(int32_t nNum);
    void BroadcastCancel();
};

}  // namespace Game::Tidewend
