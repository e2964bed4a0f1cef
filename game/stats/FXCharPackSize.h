#pragma once

#include "game/stats/FXFieldModifyInt.h"

namespace Game::Tidewend {

// Adds V1 to the record's PackSize (pocket slots). Affix rows carry no field name, so the
// class sets its own.
class FXCharPackSize : public FXFieldModifyInt {
  public:
    FXCharPackSize() { FieldName = "PackSize"; }
};

}  // namespace Game::Tidewend
