#include "game/objects/ItemPrefab.h"

#include "engine/core/Time.h"

namespace Game::Tidewend {

void ItemPrefab::OnSpawn() {
    PickablePrefab::OnSpawn();
    mIsLife = true;
    mSpawnTime = tw::Time::GameTime();
}

void ItemPrefab::OnDied() {
    PickablePrefab::OnDied();
    mIsLife = false;
}

tw::Vector3 ItemPrefab::Movment() const {
    return tw::Vector3::Down() * Gravity * tw::Time::DeltaTime();
}

}  // namespace Game::Tidewend
