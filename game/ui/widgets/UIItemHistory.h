#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/items/Item.h"
#include "game/ui/widgets/ListViewControl.h"
#include "game/ui/widgets/UIListItem_Item.h"

namespace Game::Tidewend {

enum class EDisplayType : int32_t {
    List = 0,
    // Also drops the oldest shown entries beyond MaxCount.
    Stack = 1,
};

// Received items and unlocked recipes, queued and shown one at a time: one per
// SingleDelayTime of game time, at most MaxCount at once, each for DisplayKeepTime.
class UIItemHistory : public tw::Behaviour {
  public:
    EDisplayType DisplayType = EDisplayType::List;
    ListViewControl<UIListItem_Item, Item> ListView;
    int32_t MaxCount = 6;
    float SingleDelayTime = 1.0f;
    float DisplayKeepTime = 2.0f;

    void AddItem(int32_t nItemId, int32_t nCount);
    void Refresh();
    void Update() override;
    void OnDestroy() override;

    size_t QueuedCount() const { return mItems.size(); }
    // Every element is a HistoryItem.
    const std::vector<std::shared_ptr<Item>>& DisplayItems() const { return mDisplayItems; }

  protected:
    // Unless set by whoever builds it, the list is the first scroll view among its own
    // objects (a copy of a template cannot carry the list's set-up).
    void Awake() override;

  private:
    std::deque<Item> mItems;
    std::vector<std::shared_ptr<Item>> mDisplayItems;
    float mLastAddDisplayItemTime = 0.0f;
};

}  // namespace Game::Tidewend
