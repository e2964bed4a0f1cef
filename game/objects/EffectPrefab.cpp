/*
 * Times a pooled effect: StartAutoFree stamps the game time, and Update hands the object to
 * PrefabMap once LiveTime has passed.
 */
#include "game/objects/EffectPrefab.h"

#include "engine/core/Time.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

void EffectPrefab::OnSpawn() {
    Skerrow::GameObjectPrefab::OnSpawn();
    mAutoDestroyTime = -1.0f;
}

void EffectPrefab::StartAutoFree() {
    mAutoDestroyTime = tw::Time::GameTime();
}

void EffectPrefab::Update() {
    if (mAutoDestroyTime == -1.0f || tw::Time::GameTime() - mAutoDestroyTime < LiveTime)
        return;
    if (PrefabMap* map = PrefabMap::Instance())
        map->TFree(this);
    // Cleared with or without a map, so the next Update does not free the effect again.
    mAutoDestroyTime = -1.0f;
}

}  // namespace Game::Tidewend
