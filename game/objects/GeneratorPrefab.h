#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/GameObjectPrefab.h"

namespace Game::Tidewend {

class IGeneratorPrefab;

// A group of island spawners that switches a weighted random subset of them on at every
// spawn; members of weight 0 are always on, members of negative weight are on but not
// spawned by the group.
class GeneratorPrefab : public Skerrow::GameObjectPrefab {
  public:
    int32_t ActiveMinCount = 10;
    // Excluded.
    int32_t ActiveMaxCount = 20;
    // Gathered when taken from a pool, or at the first spawn of a group placed without one.
    std::vector<IGeneratorPrefab*> IObjectGeneratorArray;

    void OnAlloc() override;
    void OnSpawn() override;
    void OnDied() override;

  private:
    void Gather();

    bool mGathered = false;
};

}  // namespace Game::Tidewend
