/*
 * Drives a two-state timer from game time: Update compares stored start times with the current
 * time, and Active and Deactive switch state and call the hooks.
 */
#include "game/stats/Buff.h"

#include "engine/core/Time.h"

namespace Game::Tidewend {

void Buff::Initialize() {
    mTIntialize = tw::Time::GameTime();
}

void Buff::Update() {
    if (mTIntialize <= 0.0f)
        return;
    const float now = tw::Time::GameTime();
    if (mActived) {
        // With TLength 2 and activation at 10, the first update at 12 or later ends it.
        if (TLength <= now - mTActive) {
            mActived = false;
            OnDeactive();
        }
        return;
    }
    if (TDelay > 0.0f) {
        if (TDelay <= now - mTIntialize)
            Active();
    } else {
        Active();
    }
}

void Buff::Active() {
    if (mActived)
        return;
    mActived = true;
    mTActive = tw::Time::GameTime();
    OnActive();
}

void Buff::Deactive() {
    if (!mActived)
        return;
    mActived = false;
    OnDeactive();
}

}  // namespace Game::Tidewend
