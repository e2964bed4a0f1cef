/*
 * Turns a slot kind into readable text for log lines.
 */
#include "game/inventory/EItemSlotType.h"

namespace Game::Tidewend {

std::string ToName(EItemSlotType nType) {
    switch (nType) {
        case EItemSlotType::Pocket:
            return "Pocket";
        case EItemSlotType::Quick:
            return "Quick";
        case EItemSlotType::Equip:
            return "Equip";
        case EItemSlotType::Expand:
            return "Expand";
        case EItemSlotType::Storage:
            return "Storage";
    }
    // Reached by a number cast to the enum that matches no member; a value of 7 reads "7".
    return std::to_string(static_cast<int32_t>(nType));
}

}  // namespace Game::Tidewend
