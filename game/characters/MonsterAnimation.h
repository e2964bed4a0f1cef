#pragma once

#include <memory>
#include <vector>

#include "game/characters/MonsterModel.h"

namespace tw {
class AnimatorController;
}

namespace Game::Tidewend {

// The animator controller of a monster model: "Idle"; "Walk" while "MoveSpeed" > 0.5;
// "Sleep" while "Sleep"; "Death" once "IsDied"; "Attack", played by code, which raises
// "HitTarget" half-way through and goes back to "Idle" at its end. Each state moves the
// animated parts of the model by their role.
class MonsterAnimation {
  public:
    static constexpr float kAttackLength = 0.8f;
    static constexpr float kHitTime = 0.4f;

    static std::unique_ptr<tw::AnimatorController> Build(
        const std::vector<MonsterModel::AnimatedPart>& rParts);
};

}  // namespace Game::Tidewend
