/*
 * Feeds a queue of items into a short-lived list on screen. AddItem only queues; Update first
 * removes what has been shown long enough, then moves at most one queued item over, and redraws
 * the list only if something changed. With a MaxCount of 0 or less nothing leaves the queue.
 */
#include "game/ui/widgets/UIItemHistory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "game/ui/widgets/HistoryItem.h"

namespace Game::Tidewend {

void UIItemHistory::Awake() {
    if (ListView.List.Get() == nullptr)
        ListView.List = GetGameObject()->GetComponentInChildren<tw::ui::ScrollRect>(true);
    if (ListView.PrefabName.empty())
        ListView.PrefabName = UIListItem_Item::kTemplateName;
}

void UIItemHistory::AddItem(int32_t nItemId, int32_t nCount) {
    mItems.emplace_back(nItemId, nCount);
    Refresh();
}

void UIItemHistory::Refresh() {
    ListView.UpdateList(&mDisplayItems);
}

void UIItemHistory::Update() {
    const float now = tw::Time::GameTime();
    bool changed = false;
    if (MaxCount > 0) {
        if (DisplayType == EDisplayType::Stack) {
            // Additions stop at MaxCount, so this has work only after MaxCount was lowered while
            // entries were shown.
            while (static_cast<int32_t>(mDisplayItems.size()) > MaxCount) {
                mDisplayItems.erase(mDisplayItems.begin());
                changed = true;
            }
        }
        for (auto it = mDisplayItems.begin(); it != mDisplayItems.end();) {
            if (now - static_cast<const HistoryItem&>(**it).ShowTime > DisplayKeepTime) {
                it = mDisplayItems.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
    }
    // Runs after the removals, so a freed place can be filled in the same frame. With the default
    // times, three items queued together at 10 s appear at about 10, 11 and 12 s, and the first
    // leaves just after 12.
    if (!mItems.empty() && static_cast<int32_t>(mDisplayItems.size()) < MaxCount &&
        now - mLastAddDisplayItemTime >= SingleDelayTime) {
        mDisplayItems.push_back(std::make_shared<HistoryItem>(mItems.front(), now));
        mItems.pop_front();
        mLastAddDisplayItemTime = now;
        // One entry per frame at most, even with no delay.
        Refresh();
        return;
    }
    if (changed)
        Refresh();
}

void UIItemHistory::OnDestroy() {
    ListView.Clear();
}

}  // namespace Game::Tidewend
