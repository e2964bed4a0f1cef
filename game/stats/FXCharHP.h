#pragma once

#include "game/stats/FXFieldModifyInt.h"

namespace Game::Tidewend {

// Adds V1 to the record's HP (maximum health). Affix rows carry no field name, so the
// class sets its own.
class FXCharHP : public FXFieldModifyInt {
  public:
    FXCharHP() { FieldName = "HP"; }
};

}  // namespace Game::Tidewend
