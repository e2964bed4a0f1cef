#pragma once

#include <cstdint>

namespace Game::Tidewend {

enum class EHurtType : int32_t {
    Normal = 0,
    Dodge = 1,
    Crite = 2,  // a critical hit
};

// One hit, as the damage formula resolved it.
struct Hurt {
    int32_t Value = 0;
    // Life steal owed for the hit; kept for affixes, nothing heals from it yet.
    int32_t Suckblood = 0;
    EHurtType Type = EHurtType::Normal;
};

}  // namespace Game::Tidewend
