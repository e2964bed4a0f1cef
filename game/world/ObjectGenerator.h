#pragma once

#include <optional>
#include <vector>

#include "game/objects/GeneratorItemContainerPrefab.h"
#include "game/world/ERecvItemMode.h"
#include "game/world/ObjectGeneratorSetting.h"

namespace Game::Tidewend {

// A resource spawner: places one weighted resource object (a bush, a rock) with its items
// and health. In Hit mode the first hit that hurts spills the items once; a hit for 0 (a
// tool that may not harvest it) spills nothing. In Died mode the death spills them.
class ObjectGenerator : public GeneratorItemContainerPrefab {
  public:
    ERecvItemMode RecvMode = ERecvItemMode::Hit;
    std::vector<ObjectGeneratorSetting> ObjectList;

    void OnSpawn() override;
    IItemContainer* AllocItem() override;
    std::vector<Item> GeneratorItem() override;
    void RefreshProperties() override;
    void OnIObjectHit(DestructibleComponent* rAttack, DestructibleComponent* rSelf,
                      const Hurt& rHurt) override;
    void OnIObjectDied(DestructibleComponent* rAttack, DestructibleComponent* rSelf) override;

    // The variant chosen at the last spawn, or none.
    const ObjectGeneratorSetting* CurrentSetting() const {
        return mCurrentSetting ? &*mCurrentSetting : nullptr;
    }

  protected:
    std::optional<ObjectGeneratorSetting> mCurrentSetting;
};

}  // namespace Game::Tidewend
