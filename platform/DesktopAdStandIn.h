#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace tw::ui {
class Text;
}  // namespace tw::ui

namespace Halvane {

// The desktop's stand-in for a rewarded video: a dark badge at the top centre counts the
// seconds down in real time, taking no pointer events, so the panels below stay usable.
// It answers its show once: finished at the end, unfinished when cancelled.
class DesktopAdStandIn : public tw::Behaviour {
  public:
    static constexpr const char* kObjectName = "AdStandIn";
    static constexpr double kSeconds = 15.0;

    // A resident badge for the show of `nContextId`, ending kSeconds of real time from now.
    static DesktopAdStandIn* Begin(int32_t nContextId);
    // Answers unfinished with no error text and goes.
    void Cancel();
    int32_t ContextId() const { return mContextId; }
    // Whole seconds left, as the badge shows them.
    int RemainingSeconds() const;

  protected:
    void Update() override;

  private:
    void Finish(bool bIsFinish);

    int32_t mContextId = 0;
    double mEndTime = 0.0;
    bool mAnswered = false;
    tw::Ref<tw::ui::Text> mBadge;
};

}  // namespace Halvane
