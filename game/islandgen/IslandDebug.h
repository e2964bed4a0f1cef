#pragma once

#include <cstdint>

#include "engine/render/Material.h"
#include "game/islandgen/IIslandGenerator.h"
#include "game/islandgen/Island.h"

namespace Skerrow::WorldGenerator {

// A debug island that regenerates when its setting is edited.
class IslandDebug : public Island, public IIslandGenerator {
  public:
    int32_t ForceSize = 0;
    // Shows the height map's texture when set.
    tw::Ref<tw::Material> HightMapDebug;
    bool AutoRefresh = false;

    ~IslandDebug() override;

    // The inspector action: generate with scattering from Setting and Seed.
    void OnMenuDoGenerator();
    // There is no editor: the game always runs, so this always acts.
    void OnChanged() override;

  protected:
    void OnDestroy() override;

  private:
    void Unregister();
};

}  // namespace Skerrow::WorldGenerator
