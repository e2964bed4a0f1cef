#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/stats/FXBehavior.h"

namespace Game::Tidewend {

// Operations on affix lists: merging by row id, the display lines and the prefixed names.
// Missing entries (a class a save no longer knows) are passed over.
class FXBehaviorExtension {
  public:
    // Adds the strength to the first affix of the same id, or appends a clone.
    static void Combine(FXBehaviorList& rSelfList, const std::shared_ptr<FXBehavior>& rNewBehavior);
    static void Combine(FXBehaviorList& rSelfList, const FXBehaviorList& rCombinList);
    // One line per merged affix ("name：description"); the source list is left as it is.
    static void AddToInfoTextList(const FXBehaviorList& rSelfList,
                                  std::vector<std::string>& rInfoList);
    // rBaseName with the names of the first two affixes in front; no merging by id.
    static std::string GenNameFromFX(const FXBehaviorList* rSelfList, const std::string& rBaseName);
};

}  // namespace Game::Tidewend
