/*
 * Once started and given a listener, searches a sphere around an offset centre in every update and
 * passes the floating objects it finds to that listener. Nothing remembers earlier finds, so an
 * object that stays in range is raised again each frame and the listener must cope with repeats.
 */
#include "game/tools/HoldItemHookTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/objects/FloatingPrefab.h"

namespace Game::Tidewend {

tw::Vector3 HoldItemHookTrigger::Center() const {
    const tw::Transform* t = GetTransform();
    return t->GetPosition() + t->GetRotation() * CenterOffset;
}

void HoldItemHookTrigger::Start() {
    mHitListReady = true;
}

void HoldItemHookTrigger::Update() {
    Find();
}

void HoldItemHookTrigger::Find() {
    if (!mHitListReady || !OnHookFloating)
        return;
    const int mask = tw::LayerMask::GetMask({"Floating"});
    // Only the first n slots belong to this search; later ones may still hold pointers from an
    // earlier frame.
    const int n =
        tw::Physics::OverlapSphere(Center(), HookRadius, mHits.data(), kHitCapacity, mask);
    for (int i = 0; i < n; ++i) {
        tw::Collider* hit = mHits[static_cast<size_t>(i)];
        if (hit == nullptr)
            continue;
        // The collider's own object, not its parents: the floating root carries both.
        if (auto* floating = hit->GetGameObject()->GetComponent<FloatingPrefab>())
            OnHookFloating(floating);
    }
}

}  // namespace Game::Tidewend
