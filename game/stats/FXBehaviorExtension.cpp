/*
 * Merges affix lists by row id and builds texts from them. Both the list merge and the info lines
 * rest on the single-affix Combine, while the name builder reads the list directly.
 */
#include "game/stats/FXBehaviorExtension.h"

#include "game/stats/DataFX.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

namespace {

std::string RowName(const FXBehavior& rBehavior) {
    DataFX* row = rBehavior.GetData();
    return row ? row->Name : std::string();
}

}  // namespace

void FXBehaviorExtension::Combine(FXBehaviorList& rSelfList,
                                  const std::shared_ptr<FXBehavior>& rNewBehavior) {
    if (!rNewBehavior)
        return;
    for (const auto& fx : rSelfList) {
        if (fx && fx->Id == rNewBehavior->Id) {
            // Only the first match grows: strengths 5 and 3 under one id become a single 8.
            fx->V1 = StatMath::Add(fx->V1, rNewBehavior->V1);
            return;
        }
    }
    // A clone is stored, so later additions to this list don't change the caller's affix. If
    // cloning fails, nothing is appended.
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
    // Merging into an empty list works on clones and drops null entries, so the loop below can
    // dereference each one.
    FXBehaviorList merged;
    Combine(merged, rSelfList);
    for (const auto& fx : merged)
        rInfoList.push_back(RowName(*fx) + "：" + fx->FormatText(fx->V1));
}

std::string FXBehaviorExtension::GenNameFromFX(const FXBehaviorList* rSelfList,
                                               const std::string& rBaseName) {
    if (!rSelfList)
        return rBaseName;
    const FXBehavior* first = nullptr;
    const FXBehavior* second = nullptr;
    for (const auto& fx : *rSelfList) {
        if (!fx)
            continue;
        if (!first) {
            first = fx.get();
        } else {
            second = fx.get();
            break;
        }
    }
    if (!first)
        return rBaseName;
    if (!second)
        return RowName(*first) + "的" + rBaseName;
    // With row names A and B and base name X the result is "A的B X"; with A alone it is "A的X".
    return RowName(*first) + "的" + RowName(*second) + " " + rBaseName;
}

}  // namespace Game::Tidewend
