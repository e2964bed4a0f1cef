#pragma once

#include "game/stats/FXFieldModifyFloatRate.h"

namespace Game::Tidewend {

// Adds V1 / 100 to the record's SuckbloodRate (life steal). Affix rows carry no field name, so the
// class sets its own.
class FXCharSuckblood : public FXFieldModifyFloatRate {
  public:
    FXCharSuckblood() { FieldName = "SuckbloodRate"; }
};

}  // namespace Game::Tidewend
