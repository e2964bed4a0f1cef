#pragma once

#include "game/ui/ECreateBuildingStep.h"
#include "game/ui/GuideStepBase.h"

namespace Game::Tidewend {

// Place a piece with the tool of the first quick slot. It completes a second of game
// time after the piece was placed. The highlights on the screen come with the main
// screen, which reports the two touches.
class GuideStepCreateBuilding : public GuideStepBase {
  public:
    static constexpr float kCompletedDelayTime = 1.0f;

    bool IsCompleted() const override;
    void OnEnter() override { State = ECreateBuildingStep::SelectQuickItem; }
    // The touch on the held tool's control: completed now.
    void DoCompleted();

    ECreateBuildingStep State = ECreateBuildingStep::None;
    float CompletedTime = 0.0f;
};

}  // namespace Game::Tidewend
