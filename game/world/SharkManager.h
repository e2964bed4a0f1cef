#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "game/data/SharkSetting.h"

namespace Game::Tidewend {

class CharacterShark;
class DestructibleMonsterComponent;

// Decides when the shark comes and what it goes for; owned and stepped by the world
// module. Its per-frame decisions and attacks come with the shark's tools.
class SharkManager {
  public:
    // The stamps at 0, then the first attack on the ship is drawn. A missing setting
    // counts as the record's construction values.
    void Initialize(std::shared_ptr<SharkSetting> rSetting);
    // The next attack on the ship may start after a uniform pause in AttackBuildingRange.
    void NextAttackBuildingTime();
    // The per-frame step: nothing is decided yet.
    void Update() {}

    float LastAttackBuildingTime() const { return mLastAttackBuildingTime; }
    float LastPlayerDropSeaTime() const { return mLastPlayerDropSeaTime; }
    float LastAttackPlayerTime() const { return mLastAttackPlayerTime; }
    float LastDiedTime() const { return mLastDiedTime; }
    const SharkSetting* Setting() const { return mSetting.get(); }

  private:
    tw::Ref<CharacterShark> mShark;
    tw::Ref<DestructibleMonsterComponent> mSharkDestructible;
    std::shared_ptr<SharkSetting> mSetting;
    float mLastAttackBuildingTime = 0.0f;
    float mLastPlayerDropSeaTime = 0.0f;
    float mLastAttackPlayerTime = 0.0f;
    float mLastDiedTime = 0.0f;
};

}  // namespace Game::Tidewend
