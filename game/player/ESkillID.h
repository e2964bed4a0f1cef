#pragma once

#include <cstdint>

namespace Game::Tidewend {

// The skills that perks unlock and that the tools and the world test.
enum class ESkillID : int32_t {
    Fishing = 100001,     // a second catch with the pole
    Felling = 100002,     // an extra item from a felled tree
    Mining = 100003,      // an extra item from a mined rock
    Hunting = 100004,     // an extra item of monster loot
    Collecting = 100005,  // an extra item from a collecting net's catch
};

}  // namespace Game::Tidewend
