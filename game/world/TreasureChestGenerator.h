#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/loot/IItemSpawn.h"
#include "game/objects/GeneratorItemContainerPrefab.h"

namespace Game::Tidewend {

// A chest spawner: places a pooled treasure chest with the loot of its rule. The chest
// cannot be broken in practice; templates bind Unlock to a monster spawner's last death.
class TreasureChestGenerator : public GeneratorItemContainerPrefab {
  public:
    // A chest's health: far beyond any hit.
    static constexpr int32_t kChestHP = 99'999'999;

    std::string TreasureChestPrefabName = "TreasureChest";
    std::shared_ptr<IItemSpawn> ItemSpawn;

    TreasureChestGenerator();

    IItemContainer* AllocItem() override;
    std::vector<Item> GeneratorItem() override;
    void RefreshProperties() override;
    // Unlocks the held object when it is a treasure chest; also answers the message
    // "Unlock", which a monster spawner's last death sends.
    void Unlock();
};

}  // namespace Game::Tidewend
