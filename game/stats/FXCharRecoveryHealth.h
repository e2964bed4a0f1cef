#pragma once

#include "game/stats/FXFieldModifyFloatRate.h"

namespace Game::Tidewend {

// Adds V1 / 100 to the record's RecoveryHealthRate (health regenerated per step). Affix rows carry
// no field name, so the class sets its own.
class FXCharRecoveryHealth : public FXFieldModifyFloatRate {
  public:
    FXCharRecoveryHealth() { FieldName = "RecoveryHealthRate"; }
};

}  // namespace Game::Tidewend
