/*
 * Computes the finished level and makes deep copies of the generated data.
 */
#include "game/items/ItemDynamicData.h"

#include <algorithm>

#include "game/stats/StatMath.h"

namespace Game::Tidewend {

int32_t ItemDynamicData::FinishLv() const {
    // Lv 5 at rate 0.5 gives 2.5, rounded to 2; Lv 1 at 0.25 rounds to 0 and is raised to 1.
    return std::max(1, StatMath::Round(static_cast<float>(Lv) * LvRate));
}

std::shared_ptr<ItemDynamicData> ItemDynamicData::Clone() const {
    auto copy = std::make_shared<ItemDynamicData>();
    copy->Lv = Lv;
    copy->LvRate = LvRate;
    copy->FxList.reserve(FxList.size());
    for (const auto& fx : FxList) {
        // Null modifiers are dropped, so the copy's list can be shorter.
        if (fx)
            copy->FxList.push_back(fx->Clone());
    }
    return copy;
}

}  // namespace Game::Tidewend
