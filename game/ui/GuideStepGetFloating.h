#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/ui/ECreateBuildingStep.h"
#include "game/ui/GuideStepBase.h"
#include "game/ui/guide/GuideParts.h"

namespace Game::Tidewend {

// Hook a floating object placed in front of the ship: the finger points at quick slot 1,
// then at the held tool's control; after its press the next item added completes it.
class GuideStepGetFloating : public GuideStepBase {
  public:
    static constexpr int kQuickSlot = 1;
    // The view aims this far below the object.
    static constexpr float kLookLower = 0.5f;

    ~GuideStepGetFloating() override { StopListening(); }

    bool IsCompleted() const override { return State == ECreateBuildingStep::Completed; }
    void OnEnter() override;
    void OnLeave() override;
    void OnSelectQuickItem();
    void OnPushDown();

    ECreateBuildingStep State = ECreateBuildingStep::None;
    tw::Ref<tw::Transform> Floating;

  private:
    void GameEvent_OnAddItem(int32_t nItemId, int32_t nCount);
    void StopListening();

    GuideParts mParts;
    bool mListening = false;
};

}  // namespace Game::Tidewend
