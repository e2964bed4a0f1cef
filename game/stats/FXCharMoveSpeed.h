#pragma once

#include "game/stats/FXFieldModifyFloatRate.h"

namespace Game::Tidewend {

// Adds V1 / 100 to the record's MoveSpeedRate (move speed). Affix rows carry no field name, so the
// class sets its own.
class FXCharMoveSpeed : public FXFieldModifyFloatRate {
  public:
    FXCharMoveSpeed() { FieldName = "MoveSpeedRate"; }
};

}  // namespace Game::Tidewend
