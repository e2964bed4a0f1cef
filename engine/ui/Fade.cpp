/*
 * Works out a colour fade on demand from a stored start time and two end colours, so reading it
 * changes nothing.
 */
#include "engine/ui/Fade.h"

#include <cmath>

#include "engine/core/Time.h"

namespace tw::ui {

double Fade::Now() const {
    return mRealTime ? Time::RealtimeAsDouble() : Time::GameTimeAsDouble();
}

void Fade::Start(Color from, Color to, float duration, bool realTime) {
    mFrom = from;
    mTo = to;
    mRealTime = realTime;
    // An infinite or NaN duration becomes 0, which Value answers with the target colour.
    mDuration = std::isfinite(duration) ? duration : 0.0f;
    // Now() picks its clock from mRealTime, so that flag must be set first.
    mStart = Now();
    mActive = true;
}

Color Fade::Value(Color rest) const {
    if (!mActive)
        return rest;
    if (mDuration <= 0)
        return mTo;
    double t = (Now() - mStart) / static_cast<double>(mDuration);
    return Color::Lerp(mFrom, mTo, static_cast<float>(t));
}

bool Fade::IsRunning() const {
    return mActive && mDuration > 0 && Now() - mStart < static_cast<double>(mDuration);
}

}  // namespace tw::ui
