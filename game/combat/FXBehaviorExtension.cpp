#include "game/combat/FXBehaviorExtension.h"

#include "game/combat/StatMath.h"

namespace Game::Tidewend {

void FXBehaviorExtension::Combine(FXBehaviorList& rSelfList,
                                  const std::shared_ptr<FXBehavior>& rNewBehavior) {
    // An affix whose class a save no longer knows reads as absent; it merges into nothing.
    if (!rNewBehavior)
        return;
    for (const auto& fx : rSelfList) {
        if (fx && fx->Id == rNewBehavior->Id) {
            fx->V1 = StatMath::Add(fx->V1, rNewBehavior->V1);
            return;
        }
    }
    if (auto copy = rNewBehavior->Clone())
        rSelfList.push_back(std::move(copy));
}

void FXBehaviorExtension::Combine(FXBehaviorList& rSelfList, const FXBehaviorList& rCombinList) {
    // Index walk with the count taken first: the two lists may be the same list.
    const size_t count = rCombinList.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<FXBehavior> fx = rCombinList[i];
        Combine(rSelfList, fx);
    }
}

void FXBehaviorExtension::AddToInfoTextList(const FXBehaviorList& rSelfList,
                                            std::vector<std::string>& rInfoList) {
    FXBehaviorList merged;
    Combine(merged, rSelfList);
    for (const auto& fx : merged) {
        rInfoList.push_back(fx->DisplayName() + "：" + fx->FormatText(fx->V1));
    }
}

}  // namespace Game::Tidewend
