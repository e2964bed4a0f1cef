#pragma once

#include <cstdint>
#include <memory>

#include "game/stats/FXBehavior.h"

namespace Game::Tidewend {

// Generated data of dynamic equipment: its level, level rate and stat modifiers.
class ItemDynamicData {
  public:
    int32_t Lv = 1;
    float LvRate = 1.0f;
    FXBehaviorList FxList;

    // max(1, Lv x LvRate rounded, halves to even), the product in single precision.
    int32_t FinishLv() const;

    // Level and rate copied, every modifier cloned: the copy shares nothing.
    std::shared_ptr<ItemDynamicData> Clone() const;
};

}  // namespace Game::Tidewend
