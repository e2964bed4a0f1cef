#include "game/sound/ACSBase.h"

#include <cmath>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "framework/core/CoroutineManager.h"
#include "game/hub/GameEvent.h"

namespace Game::Tidewend {

namespace {

// The slot is looked up at hand-over: the sound goes to whoever serves it then. With no
// server bound the hub drops it.
void HandOver(IAudio& rEntry, const std::optional<tw::Vector3>& rPosition) {
    tw::AudioClip* clip = rEntry.Clip();
    GameEvent* events = GameEvent::Instance();
    if (events == nullptr)
        return;
    if (rPosition)
        events->DoPlaySfxAtPoint(clip, *rPosition);
    else
        events->DoPlaySfx(clip);
}

// Ends with the hidden host when that is destroyed, and the sound with it.
tw::Routine DelayedHandOver(std::weak_ptr<ACSBase*> rEntry, float fDelay,
                            std::optional<tw::Vector3> rPosition) {
    co_await tw::WaitForSecondsRealtime{fDelay};
    if (std::shared_ptr<ACSBase*> entry = rEntry.lock())
        HandOver(**entry, rPosition);
}

}  // namespace

void ACSBase::Play() {
    Request(std::nullopt);
}

void ACSBase::PlayAtPoint(const tw::Vector3& rPosition) {
    Request(rPosition);
}

float ACSBase::CheckedDelay() const {
    if (std::isfinite(Delay))
        return Delay;
    tw::Log::Error(
        tw::Format("Sound entry: the delay {0} is not a number of seconds; played at once", Delay));
    return 0.0f;
}

void ACSBase::Request(std::optional<tw::Vector3> rPosition) {
    const float delay = CheckedDelay();
    if (delay <= 0.0f) {
        // Nothing to wait for: no routine, and no host is needed.
        HandOver(*this, rPosition);
        return;
    }
    if (!mSelf)
        mSelf = std::make_shared<ACSBase*>(this);
    Skerrow::CoroutineManager::Start(DelayedHandOver(mSelf, delay, rPosition));
}

}  // namespace Game::Tidewend
