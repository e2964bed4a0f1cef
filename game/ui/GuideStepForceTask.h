#pragma once

#include <cstdint>

#include "game/ui/GuideStepBase.h"

namespace Game::Tidewend {

enum class EForceTaskStep : int32_t { None = 0, Completed = 1 };

// Open the task panel; completed by the task button's click on the main screen.
class GuideStepForceTask : public GuideStepBase {
  public:
    bool IsCompleted() const override { return State == EForceTaskStep::Completed; }

    EForceTaskStep State = EForceTaskStep::None;
};

}  // namespace Game::Tidewend
