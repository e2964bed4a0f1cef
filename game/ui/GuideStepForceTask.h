#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/ui/GuideStepBase.h"

namespace Game::Tidewend {

enum class EForceTaskStep : int32_t { None = 0, Completed = 1 };

// Open the task panel: the task button is shown ahead of the tutorial's end and the
// finger points at it; its click completes the step.
class GuideStepForceTask : public GuideStepBase {
  public:
    bool IsCompleted() const override { return State == EForceTaskStep::Completed; }
    void OnEnter() override;
    void OnLeave() override { Unbind(); }
    void OnClickTask();

    EForceTaskStep State = EForceTaskStep::None;

  private:
    void Unbind();

    tw::Ref<tw::ui::Button> mButton;
    int mToken = 0;
};

}  // namespace Game::Tidewend
