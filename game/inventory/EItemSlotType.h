#pragma once

#include <cstdint>
#include <string>

namespace Game::Tidewend {

// The kind of list a slot belongs to.
enum class EItemSlotType : int32_t {
    Pocket = 0,
    Quick = 1,
    Equip = 2,
    Expand = 3,
    Storage = 4,  // a storage building's list
};

// The member's name as log lines show it; the number for a value without a member.
std::string ToName(EItemSlotType nType);

}  // namespace Game::Tidewend
