#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/world/MonsterGeneratorBase.h"
#include "game/world/MonsterSpawnData.h"

namespace Game::Tidewend {

class TreasureChestGenerator;

// A monster spawner of a chosen, weighted monster list without affixes; its chest
// spawners are always used.
class MonsterSpawnGenerator : public MonsterGeneratorBase {
  public:
    std::vector<tw::Ref<TreasureChestGenerator>> TreasureChest;
    std::vector<MonsterSpawnData> MonsterSpawns;

    // Editor actions.
    void OnMenuSpawnMonster();
    void OnMenuReSpawnMonster();

  protected:
    void SpawnChests() override;
    void ChestsDied() override;
    DataMonster* NextMonsterRow() override;
    bool AllowFX() const override { return false; }
};

}  // namespace Game::Tidewend
