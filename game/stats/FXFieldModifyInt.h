#pragma once

#include <string>

#include "game/stats/FXBehavior.h"
#include "game/stats/FXFieldAccess.h"

namespace Game::Tidewend {

// Adds V1 to the public 32-bit integer field named FieldName of the record.
class FXFieldModifyInt : public FXBehavior {
  public:
    std::string FieldName;

    void RefreshProperties(PropertiesBase& rTarget, PropertiesBase& rBase) override;

  private:
    FXFieldAccess mAccess;
};

}  // namespace Game::Tidewend
