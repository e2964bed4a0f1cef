#pragma once

#include "game/ui/GuideStepBase.h"

namespace Game::Tidewend {

// Completes at once; the entry after it marks the tutorial complete.
class GuideStepEnd : public GuideStepBase {
  public:
    bool IsCompleted() const override { return true; }
};

}  // namespace Game::Tidewend
