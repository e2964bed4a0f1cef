#pragma once

#include "engine/core/Math.h"
#include "game/ui/ECreateBuildingStep.h"
#include "game/ui/GuideStepBase.h"
#include "game/ui/guide/GuideParts.h"

namespace Game::Tidewend {

// Place a piece with the tool of the first quick slot: the finger points at quick slot
// 0, then at the held tool's control, whose press completes the step a second of game
// time later. Choosing the tool turns the view onto the deck and tops the pack up with
// the current piece's ingredients.
class GuideStepCreateBuilding : public GuideStepBase {
  public:
    static constexpr float kCompletedDelayTime = 1.0f;
    static constexpr int kQuickSlot = 0;

    bool IsCompleted() const override;
    void OnEnter() override;
    void OnLeave() override { mParts.Remove(); }
    // The touch on quick slot 0.
    void OnSelectQuickItem();
    // The press on the held tool's control: completed now.
    void DoCompleted();
    // One stack of each missing ingredient of the current building piece into the first
    // empty pocket slot, without an add event.
    static void TopUpIngredients();

    ECreateBuildingStep State = ECreateBuildingStep::None;
    float CompletedTime = 0.0f;

  private:
    GuideParts mParts;
};

}  // namespace Game::Tidewend
