#include "game/ui/GuideStepCreateBuilding.h"

#include "engine/core/Time.h"

namespace Game::Tidewend {

bool GuideStepCreateBuilding::IsCompleted() const {
    return State == ECreateBuildingStep::Completed &&
           tw::Time::GameTime() - CompletedTime >= kCompletedDelayTime;
}

void GuideStepCreateBuilding::DoCompleted() {
    State = ECreateBuildingStep::Completed;
    CompletedTime = tw::Time::GameTime();
}

}  // namespace Game::Tidewend
