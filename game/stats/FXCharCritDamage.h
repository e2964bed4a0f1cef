#pragma once

#include "game/stats/FXFieldModifyFloatRate.h"

namespace Game::Tidewend {

// Adds V1 / 100 to the record's CritDamageRate (critical-hit multiplier). Affix rows carry no field
// name, so the class sets its own.
class FXCharCritDamage : public FXFieldModifyFloatRate {
  public:
    FXCharCritDamage() { FieldName = "CritDamageRate"; }
};

}  // namespace Game::Tidewend
