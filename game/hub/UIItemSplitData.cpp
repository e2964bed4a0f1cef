/*
 * Passes the dialog's answer to the request's listeners, along with the request itself.
 */
#include "game/hub/UIItemSplitData.h"

namespace Game::Tidewend {

void UIItemSplitData::BroadcastOk(int32_t nNum) {
    OnOk.Invoke(this, nNum);
}

void UIItemSplitData::BroadcastCancel() {
    OnCancel.Invoke(this);
}

}  // namespace Game::Tidewend
