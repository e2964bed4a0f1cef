#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/SharkSetting.h"

namespace Game::Tidewend {

class CharacterShark;
class DestructibleMonsterComponent;

// Decides when the one shark comes and what it goes for: the player after a stay in the
// water, or, at random pauses while the player is aboard, an edge floor piece of the ship.
// It retires the shark near an island, once it sleeps at home, and some seconds after its
// death. Owned by the world module and stepped once a frame by it.
class SharkManager {
  public:
    // The stamps at 0, then the first attack on the ship is drawn. A missing setting
    // counts as the record's construction values.
    void Initialize(std::shared_ptr<SharkSetting> rSetting);
    // The next attack on the ship may start after a uniform pause in AttackBuildingRange.
    void NextAttackBuildingTime();
    void Update();

    // Spawns when needed, then switches the shark to the player.
    void DoAttackPlayer();
    // Spawns 60 m from the player in a random direction.
    void CheckAndSpawnShark();
    // Nothing while a live shark exists; a wrong monster id is logged at every try.
    void CheckAndSpawnShark(const tw::Vector3& rPosition);
    // Spawns on the side of the ship's farthest floor and sends the shark at it.
    void DoAttackTarget();
    // Frees a live shark; the next ship attack is drawn in every case.
    void DestroyShark();

    // The current shark, or null.
    CharacterShark* Shark() const;
    float LastAttackBuildingTime() const { return mLastAttackBuildingTime; }
    float LastPlayerDropSeaTime() const { return mLastPlayerDropSeaTime; }
    float LastAttackPlayerTime() const { return mLastAttackPlayerTime; }
    float LastDiedTime() const { return mLastDiedTime; }
    const SharkSetting* Setting() const { return mSetting.get(); }

  private:
    bool SharkDied() const;

    tw::Ref<CharacterShark> mShark;
    tw::Ref<DestructibleMonsterComponent> mSharkDestructible;
    std::shared_ptr<SharkSetting> mSetting;
    float mLastAttackBuildingTime = 0.0f;
    float mLastPlayerDropSeaTime = 0.0f;
    float mLastAttackPlayerTime = 0.0f;
    float mLastDiedTime = 0.0f;
};

}  // namespace Game::Tidewend
