#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/stats/PropertiesCharacter.h"

namespace Game::Tidewend {

// The player's record: inventory sizes, regeneration and carrying stats.
class PropertiesPlayer : public PropertiesCharacter {
  public:
    int32_t PackSize = 0;
    int32_t StorageSize = 0;
    int32_t AvgLv = 1;  // average level of the equipped gear; drives loot levels
    float RecoveryHealthInterval = 5.0f;
    float RecoveryHealthRate = 0.1f;  // share of HP restored per regeneration step
    int32_t Lucky = 0;
    float Weight = 0.0f;     // carrying capacity
    int32_t Shoujiwang = 0;  // collecting nets the player may build

    void Zero() override;
    void Default() override;
    void CloneTo(PropertiesBase& rTarget) const override;
    void AddTo(PropertiesBase& rTarget) const override;
    void AddToInfoTextListPrevFX(std::vector<std::string>& rInfoList) const override;
};

}  // namespace Game::Tidewend
