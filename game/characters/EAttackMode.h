#pragma once

#include <cstdint>

namespace Game::Tidewend {

// How an island monster behaves towards the player.
enum class EAttackMode : int32_t {
    // Timid: flees when hit.
    None = 0,
    // Hunts the player within its alert range.
    Active = 1,
    // Fights back against its first attacker.
    Passive = 2,
    // Keeps its distance from its attacker.
    PassiveFarAway = 3,
};

}  // namespace Game::Tidewend
