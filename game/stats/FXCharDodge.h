#pragma once

#include "game/stats/FXFieldModifyFloatRate.h"

namespace Game::Tidewend {

// Adds V1 / 100 to the record's DodgeRate (dodge chance). Affix rows carry no field name, so the
// class sets its own.
class FXCharDodge : public FXFieldModifyFloatRate {
  public:
    FXCharDodge() { FieldName = "DodgeRate"; }
};

}  // namespace Game::Tidewend
