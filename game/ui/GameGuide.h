#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/TSingleton.h"
#include "game/hub/IGuide.h"
#include "game/ui/GuideStepBase.h"

namespace Game::Tidewend {

// The tutorial: a fixed list of steps whose current index is the player module's
// GuideStep, so it is saved with the player. A forced step runs on top of it and
// suspends it until it completes.
class GameGuide : public Skerrow::TSingleton<GameGuide>, public IGuide {
  public:
    // Placing a piece, hooking a floating object, the task panel, the end, and the end
    // marker that never completes.
    std::vector<std::unique_ptr<GuideStepBase>> GSteps;
    // The forced step running, or none.
    std::shared_ptr<GuideStepBase> ForceStep;

    GameGuide();

    // The player module's index; 0 without a player module.
    int32_t GuideStep() const;
    void SetGuideStep(int32_t nStep);
    // Null once past the end.
    GuideStepBase* CurStep() const;

    bool IsStart() const override { return mIsStart; }
    // At or past the end marker.
    bool IsAllCompleted() const override;
    // Once per run: an incomplete tutorial starts over at step 0 and takes the camera.
    void Start();
    // The forced step alone while one runs; else the current step, moving on when it
    // completes.
    void Update() override;
    // The running forced step leaves; rStep (none: nothing) enters.
    void DoForceStep(std::shared_ptr<GuideStepBase> rStep);

    // The world reaches the guide through this; made on first use.
    static IGuide* InstanceGuide();

  private:
    bool mIsStart = false;
};

}  // namespace Game::Tidewend
