#pragma once

#include <string>
#include <vector>

#include "game/hub/IWorldModel.h"

namespace Game::Tidewend {

// A world that spawns nothing and has no player: test worlds override only what they watch.
// (The hub also names an overload of DoSpawnAttackShape per caller; a test world that overrides
// one keeps the other visible with a using-declaration.)
class NullWorldModel : public IWorldModel {
  public:
    DestructiblePlayerComponent* CPlayerDestructible() override { return nullptr; }
    void PlayerPick(IPickableObject&, bool) override {}
    void DoSpawnSpileItem(const tw::Vector3&, const tw::Vector3&, const std::vector<Item>&, bool,
                          float) override {}
    EffectPrefab* DoSpawnEffectAutoFree(const std::string&, const tw::Vector3&) override {
        return nullptr;
    }
    DestructibleAttackShapeComponent* DoSpawnAttackShape(DestructibleComponent*,
                                                         const SpawnAttackShape&,
                                                         int32_t) override {
        return nullptr;
    }
    DestructibleAttackShapePlayerComponent* DoSpawnAttackShape(DataItemTool*, float, int32_t,
                                                               int32_t) override {
        return nullptr;
    }
};

}  // namespace Game::Tidewend
