#pragma once

#include "game/stats/FXFieldModifyFloatRate.h"

namespace Game::Tidewend {

// Adds V1 / 100 to the record's CritRate (critical-hit chance). Affix rows carry no field name, so
// the class sets its own.
class FXCharCrit : public FXFieldModifyFloatRate {
  public:
    FXCharCrit() { FieldName = "CritRate"; }
};

}  // namespace Game::Tidewend
