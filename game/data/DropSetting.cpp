/*
 * Draws how many equipment pieces and materials to drop, each from its own configured range.
 */
#include "game/data/DropSetting.h"

#include "engine/core/Random.h"

namespace Game::Tidewend {

int32_t DropSetting::EquipCount() const {
    return tw::Random::Range(EquipMin, EquipMax);
}

int32_t DropSetting::MaterialCount() const {
    return tw::Random::Range(MaterialMin, MaterialMax);
}

}  // namespace Game::Tidewend
