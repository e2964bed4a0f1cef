#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/combat/FXBehavior.h"

namespace Game::Tidewend {

// Operations on affix lists: merging by row id and the display lines.
class FXBehaviorExtension {
  public:
    // Adds the strength to the first affix of the same id, or appends a clone.
    static void Combine(FXBehaviorList& rSelfList, const std::shared_ptr<FXBehavior>& rNewBehavior);
    static void Combine(FXBehaviorList& rSelfList, const FXBehaviorList& rCombinList);
    // One line per merged affix; the source list is left as it is.
    static void AddToInfoTextList(const FXBehaviorList& rSelfList,
                                  std::vector<std::string>& rInfoList);
};

}  // namespace Game::Tidewend
