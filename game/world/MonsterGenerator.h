#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/objects/IGeneratorPrefab.h"
#include "game/world/MonsterGeneratorBase.h"

namespace Game::Tidewend {

class TreasureChestGenerator;

// A monster spawner of random normal monsters with affixes, which a group object can
// switch on by its weight; its chest spawners are used only with AllowGroup.
class MonsterGenerator : public MonsterGeneratorBase, public virtual IGeneratorPrefab {
  public:
    int32_t Probability = 0;
    std::vector<tw::Ref<TreasureChestGenerator>> Group;
    bool AllowGroup = false;

    int GetProbability() const override { return Probability; }

  protected:
    void SpawnChests() override;
    void ChestsDied() override;
    DataMonster* NextMonsterRow() override;
    bool AllowFX() const override { return true; }
};

}  // namespace Game::Tidewend
