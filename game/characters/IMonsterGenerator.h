#pragma once

#include "engine/core/Math.h"

namespace Game::Tidewend {

// What a monster reads of the spawner that placed it: the centre and radius of its wander
// circle. The spawners of the world folder implement it, so that the monster can hold its
// spawner as a handle without reaching up.
class IMonsterGenerator {
  public:
    virtual ~IMonsterGenerator() = default;
    virtual tw::Vector3 GeneratorPosition() const = 0;
    virtual float GeneratorRadius() const = 0;
};

}  // namespace Game::Tidewend
