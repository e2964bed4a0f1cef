#pragma once

#include "game/stats/FXFieldModifyFloatRate.h"

namespace Game::Tidewend {

// Adds V1 / 100 to the record's ImmunityRate (damage immunity). Affix rows carry no field name, so
// the class sets its own.
class FXCharImmunity : public FXFieldModifyFloatRate {
  public:
    FXCharImmunity() { FieldName = "ImmunityRate"; }
};

}  // namespace Game::Tidewend
