/*
 * Checks that a split request passes itself and the chosen count to its OK listeners, and itself
 * alone to its cancel listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Delegate.h"
#include "game/hub/UIItemSplitData.h"
#include "game/inventory/ItemSlot.h"

namespace Game::Tidewend {
namespace {

TEST(UIItemSplitDataTest, OkAndCancelReachTheirListenersWithTheRequest) {
    ItemSlot slot;
    UIItemSplitData request;
    request.Slot = &slot;
    request.IsDiscard = true;
    request.BroadcastOk(3);
    request.BroadcastCancel();  // nobody listens: nothing happens

    std::vector<std::string> calls;
    Skerrow::Delegate<void(UIItemSplitData*, int32_t)> ok([&](UIItemSplitData* r, int32_t n) {
        calls.push_back((r->Slot == &slot ? "ok " : "other ") + std::to_string(n));
    });
    // The delegate is kept in a variable because the removal below has to name the same one. After
    // that removal the broadcast of 5 adds no entry to calls.
    request.OnOk += ok;
    request.OnCancel += Skerrow::Delegate<void(UIItemSplitData*)>(
        [&](UIItemSplitData* r) { calls.push_back(r->IsDiscard ? "cancel discard" : "cancel"); });
    request.BroadcastOk(4);
    request.BroadcastCancel();
    request.OnOk -= ok;
    request.BroadcastOk(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"ok 4", "cancel discard"}));
}

}  // namespace
}  // namespace Game::Tidewend
