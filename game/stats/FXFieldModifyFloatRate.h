#pragma once

#include <string>

#include "game/stats/FXBehavior.h"
#include "game/stats/FXFieldAccess.h"

namespace Game::Tidewend {

// Adds V1 / 100 to the public float field named FieldName of the record (V1 15 adds 0.15).
class FXFieldModifyFloatRate : public FXBehavior {
  public:
    std::string FieldName;

    void RefreshProperties(PropertiesBase& rTarget, PropertiesBase& rBase) override;

  private:
    FXFieldAccess mAccess;
};

}  // namespace Game::Tidewend
