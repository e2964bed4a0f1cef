/*
 * Holds a group's target alpha and an optional fade; the fade works on colours, so the alpha
 * travels in the alpha channel of white.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace tw::ui {

CanvasGroup::CanvasGroup() {
    SetReceivesUpdates(false);
}

float CanvasGroup::GetAlpha() const {
    return mFade.Value(Color(1, 1, 1, mAlpha)).a;
}

void CanvasGroup::SetAlpha(float alpha) {
    if (!std::isfinite(alpha))
        return Log::Error("CanvasGroup: the alpha must be finite", this);
    mFade.Stop();
    mAlpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::FadeAlpha(float alpha, float duration, bool realTime) {
    if (!std::isfinite(alpha))
        return Log::Error("CanvasGroup: the alpha must be finite", this);
    // Read before mAlpha takes the target, so a new fade starts without a jump.
    float now = GetAlpha();
    mAlpha = std::clamp(alpha, 0.0f, 1.0f);
    mFade.Start(Color(1, 1, 1, now), Color(1, 1, 1, mAlpha), duration, realTime);
}

}  // namespace tw::ui
