#pragma once

#include <vector>

#include "game/items/ItemGenerator.h"

namespace Game::Tidewend {

// What the fishing pole catches, and the timing of a bite.
class PoleRecvItemSetting {
  public:
    std::vector<ItemGenerator> RecvItems;
    float RecvItemSpaceMinTime = 0.0f;  // wait before a bite
    float RecvItemSpaceMaxTime = 0.0f;
    float RecvItemMinTime = 0.0f;  // length of the bite window
    float RecvItemMaxTime = 0.0f;
    float HookTipTimeScale = 2.0f;  // speed and height of the float's bobbing
    float HookTipMoveScale = 3.0f;

    // In [RecvItemSpaceMinTime, RecvItemSpaceMaxTime].
    float GenRecvItemSpaceTime() const;
    // In [RecvItemMinTime, RecvItemMaxTime].
    float GenRecvItemTime() const;
};

}  // namespace Game::Tidewend
