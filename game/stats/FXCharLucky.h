#pragma once

#include "game/stats/FXFieldModifyInt.h"

namespace Game::Tidewend {

// Adds V1 to the record's Lucky (luck). Affix rows carry no field name, so the
// class sets its own.
class FXCharLucky : public FXFieldModifyInt {
  public:
    FXCharLucky() { FieldName = "Lucky"; }
};

}  // namespace Game::Tidewend
