/*
 * Picks the pause before a bite and the length of its window, each drawn anew between its own
 * bounds.
 */
#include "game/data/PoleRecvItemSetting.h"

#include "engine/core/Random.h"

namespace Game::Tidewend {

float PoleRecvItemSetting::GenRecvItemSpaceTime() const {
    return tw::Random::Range(RecvItemSpaceMinTime, RecvItemSpaceMaxTime);
}

float PoleRecvItemSetting::GenRecvItemTime() const {
    return tw::Random::Range(RecvItemMinTime, RecvItemMaxTime);
}

}  // namespace Game::Tidewend
