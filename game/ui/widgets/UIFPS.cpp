#include "game/ui/widgets/UIFPS.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Skerrow {

void UIFPS::Update() {
    mTime += tw::Time::DeltaTime();
    ++mFrameCount;
    // Nothing to divide by while paused, even with a sample time of 0.
    if (mTime < SampleTime || mTime <= 0.0f)
        return;
    if (tw::ui::Text* text = Text.Get())
        text->SetText(tw::ToFixedText(static_cast<float>(mFrameCount) / mTime, 2));
    mTime = 0.0f;
    mFrameCount = 0;
}

}  // namespace Skerrow
