#pragma once

#include <cstdint>
#include <string>

#include "framework/core/IGenerator.h"
#include "game/stats/EFXTarget.h"

namespace Game::Tidewend {

// A row of the affix table.
class DataFX : public Skerrow::IGenerator {
  public:
    int32_t Id = 0;
    int32_t RequireLv = 0;  // lowest level that may carry it
    std::string Name;
    std::string DescFormat;
    std::string Icon;
    std::string BehaviorClass;
    int32_t V1Min = 0;
    int32_t V1Max = 0;  // the strength is drawn in [V1Min, V1Max)
    EFXTarget Target = EFXTarget::None;
    int32_t Probability = 0;

    int GetProbability() const override { return Probability; }
};

}  // namespace Game::Tidewend
