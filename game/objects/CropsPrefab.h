#pragma once

#include <memory>

#include "game/objects/PickablePrefab.h"

namespace Game::Tidewend {

class IItemSpawn;

// A pickable crop on an island; its items are drawn again at every spawn.
class CropsPrefab : public PickablePrefab {
  public:
    std::shared_ptr<IItemSpawn> ItemSpawn;

    CropsPrefab();
    ~CropsPrefab() override;

    void OnSpawn() override;
};

}  // namespace Game::Tidewend
