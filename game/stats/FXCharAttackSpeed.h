#pragma once

#include "game/stats/FXFieldModifyFloatRate.h"

namespace Game::Tidewend {

// Adds V1 / 100 to the record's AttackSpeedRate (attack speed). Affix rows carry no field name, so
// the class sets its own.
class FXCharAttackSpeed : public FXFieldModifyFloatRate {
  public:
    FXCharAttackSpeed() { FieldName = "AttackSpeedRate"; }
};

}  // namespace Game::Tidewend
