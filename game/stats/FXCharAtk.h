#pragma once

#include "game/stats/FXFieldModifyInt.h"

namespace Game::Tidewend {

// Adds V1 to the record's Atk (attack). Affix rows carry no field name, so the
// class sets its own.
class FXCharAtk : public FXFieldModifyInt {
  public:
    FXCharAtk() { FieldName = "Atk"; }
};

}  // namespace Game::Tidewend
