/*
 * Places a burst's children afresh each frame from their rest poses and the time since the
 * EffectPrefab timer started, so skipped frames leave no drift.
 */
#include "game/objects/EffectBurst.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/objects/EffectPrefab.h"

namespace Game::Tidewend {

void EffectBurst::Awake() {
    const tw::Transform* root = GetTransform();
    mRest.clear();
    for (int i = 0; i < root->ChildCount(); ++i) {
        const tw::Transform* child = root->GetChild(i);
        mRest.push_back({child->GetLocalPosition(), child->GetLocalScale()});
    }
}

void EffectBurst::LateUpdate() {
    float progress = 0.0f;
    const EffectPrefab* effect = GetComponent<EffectPrefab>();
    // Progress stays 0 until the timer runs, so the children wait at rest; a LiveTime of 0 is kept
    // out of the division.
    if (effect != nullptr && effect->AutoDestroyTime() != -1.0f && effect->LiveTime > 0.0f) {
        progress = tw::Mathf::Clamp01((tw::Time::GameTime() - effect->AutoDestroyTime()) /
                                      effect->LiveTime);
    }
    tw::Transform* root = GetTransform();
    // Children added after Awake have no rest pose, so the count stops at the shorter list.
    const int count = std::min(root->ChildCount(), static_cast<int>(mRest.size()));
    for (int i = 0; i < count; ++i) {
        const RestPose& rest = mRest[static_cast<size_t>(i)];
        tw::Transform* child = root->GetChild(i);
        // With Spread 0.6 at half life, a child is 0.3 farther out and half its size.
        child->SetLocalPosition(rest.position + rest.position.Normalized() * (Spread * progress));
        child->SetLocalScale(rest.scale * (1.0f - progress));
    }
}

}  // namespace Game::Tidewend
