#pragma once

#include "game/stats/FXFieldModifyInt.h"

namespace Game::Tidewend {

// Adds V1 to the record's Def (defence). Affix rows carry no field name, so the
// class sets its own.
class FXCharDef : public FXFieldModifyInt {
  public:
    FXCharDef() { FieldName = "Def"; }
};

}  // namespace Game::Tidewend
