#pragma once

#include "game/ui/ECreateBuildingStep.h"
#include "game/ui/GuideStepBase.h"

namespace Game::Tidewend {

// Hook a floating object placed in front of the ship; completed by the next item added
// after the touch. The object and the highlights come with the main screen.
class GuideStepGetFloating : public GuideStepBase {
  public:
    bool IsCompleted() const override { return State == ECreateBuildingStep::Completed; }
    void OnEnter() override { State = ECreateBuildingStep::SelectQuickItem; }

    ECreateBuildingStep State = ECreateBuildingStep::None;
};

}  // namespace Game::Tidewend
