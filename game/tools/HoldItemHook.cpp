/*
 * Runs a throw as two flags that Step advances: StartDrop sets mDroping, meeting the water swaps
 * it for mRecving, and coming close to the hand clears that. While reeling, the trigger reports
 * objects to OnHookFloating, which hangs them under the flying node. The end of the reel neither
 * swaps the hook nodes back nor hands over the catch; that takes StopDrop and TakeHookFloatings.
 * The flight is computed on mWorldPosition, and the node is then set to it.
 */
#include "game/tools/HoldItemHook.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/GameObjectExtension.h"
#include "game/objects/FloatingPrefab.h"
#include "game/pool/PrefabMap.h"
#include "game/tools/HoldItemFlight.h"
#include "game/tools/HoldItemHookTrigger.h"

namespace Game::Tidewend {

namespace {

void SetShown(const tw::Ref<tw::Transform>& rNode, bool bShown) {
    if (tw::Transform* node = rNode.Get())
        node->GetGameObject()->SetActive(bShown);
}

}  // namespace

void HoldItemHook::StartDrop(const tw::Vector3& rDirection) {
    SetShown(HoldHookNode, false);
    SetShown(DropHookNode, true);
    tw::Transform* node = DropMoveNode.Get();
    if (node != nullptr) {
        node->SetLocalPosition(DropStartLocalPosition);
        node->SetRotation(HoldItemFlight::FlatLook(rDirection) *
                          tw::Quaternion::Euler(OffsetRotation));
    }
    // Read after the node is put at its start, so MaxDistance is measured from there. Without a
    // node, the object's own transform gives the start.
    mStartWorldPosition = node != nullptr ? node->GetPosition() : GetTransform()->GetPosition();
    mWorldPosition = mStartWorldPosition;
    mMoveDirction = rDirection;
    mSpeed = DropStartSpeed;
    mDroping = true;
}

// Ends a throw in either phase. HookFloatings is left alone, so the catch can still be taken
// afterwards.
void HoldItemHook::StopDrop() {
    SetShown(HoldHookNode, true);
    SetShown(DropHookNode, false);
    mDroping = false;
    mRecving = false;
}

bool HoldItemHook::StillCaught(const FloatingPrefab* rFloating) const {
    if (!tw::IsAlive(rFloating))
        return false;
    // A freed object is parked under its pool, whatever the pool hands it to next.
    const tw::Transform* node = DropMoveNode.Get();
    // Without a flying node nothing was reparented, so being active is the only sign left to
    // check.
    return node != nullptr ? rFloating->GetTransform()->GetParent() == node
                           : rFloating->GetGameObject()->ActiveSelf();
}

void HoldItemHook::OnHookFloating(FloatingPrefab* rFloating) {
    if (!mRecving || !tw::IsAlive(rFloating))
        return;
    // A second entry for the same object would hand it out twice, and OnDied would free it twice.
    for (const tw::Ref<FloatingPrefab>& caught : HookFloatings) {
        if (caught.Get() == rFloating)
            return;
    }
    HookFloatings.emplace_back(rFloating);
    // Off "Floating", so that no finder takes it for a floating object any more.
    Skerrow::GameObjectExtension::SetLayerFromName(rFloating->GetGameObject(), "Default");
    if (tw::Transform* node = DropMoveNode.Get())
        rFloating->GetTransform()->SetParent(node, true);
    if (OnHookNewObject)
        OnHookNewObject(rFloating->GetTransform()->GetPosition());
}

std::vector<FloatingPrefab*> HoldItemHook::TakeHookFloatings() {
    std::vector<FloatingPrefab*> out;
    out.reserve(HookFloatings.size());
    for (const tw::Ref<FloatingPrefab>& caught : HookFloatings) {
        if (StillCaught(caught.Get()))
            out.push_back(caught.Get());
    }
    // Drops the entries that were left out as well, so a later call cannot return anything from
    // this catch.
    HookFloatings.clear();
    return out;
}

void HoldItemHook::Step(float fDeltaTime) {
    if (!mDroping && !mRecving)
        return;
    tw::Transform* node = DropMoveNode.Get();
    if (mDroping) {
        if (HoldItemFlight::Fly(mWorldPosition, mSpeed, mStartWorldPosition, mMoveDirction,
                                DropReductionSpeed, MaxDistance, fDeltaTime)) {
            // The flags change before the callback, so it already sees IsRecving. The reel-in
            // itself starts with the next Step.
            mDroping = false;
            mRecving = true;
            if (OnHookDropWater)
                OnHookDropWater(mWorldPosition);
        }
    } else {
        // Worked out anew each frame, so the reel-in follows a moving hand.
        const tw::Transform* parent =
            node != nullptr && node->GetParent() != nullptr ? node->GetParent() : GetTransform();
        const tw::Vector3 target = parent->GetPosition() + DropStartLocalPosition;
        if (HoldItemFlight::Reel(mWorldPosition, target, RecvSpeed, fDeltaTime))
            mRecving = false;
    }
    const tw::Vector3 look = (mWorldPosition - GetTransform()->GetPosition()).Normalized();
    const tw::Quaternion facing =
        tw::Quaternion::LookRotation(look) * tw::Quaternion::Euler(OffsetRotation);
    const tw::Vector3 center = facing * HookCenterOffset;
    // Share of the remaining way covered per frame: 3 times 0.02 seconds is 0.06, so objects slow
    // down as they near the center. Frames of a third of a second or longer cover it all at once.
    const float pull = std::clamp(MoveToHookCenterSpeed * fDeltaTime, 0.0f, 1.0f);
    for (const tw::Ref<FloatingPrefab>& caught : HookFloatings) {
        if (!StillCaught(caught.Get()))
            continue;
        tw::Transform* t = caught->GetTransform();
        t->SetLocalPosition(tw::Vector3::Lerp(t->GetLocalPosition(), center, pull));
    }
    if (node != nullptr)
        node->SetPositionAndRotation(mWorldPosition, facing);
}

void HoldItemHook::Awake() {
    HoldItemObject::Awake();
    // The callback holds a bare this, so the trigger must not call it once this object is
    // destroyed.
    if (auto* trigger = GetGameObject()->GetComponentInChildren<HoldItemHookTrigger>(true))
        trigger->OnHookFloating = [this](FloatingPrefab* rFloating) { OnHookFloating(rFloating); };
}

void HoldItemHook::Update() {
    Step(tw::Time::DeltaTime());
}

void HoldItemHook::OnSpawn() {
    HoldItemObject::OnSpawn();
    // A reused object may still carry the flags and shown nodes of an interrupted throw.
    StopDrop();
}

void HoldItemHook::OnDied() {
    HoldItemObject::OnDied();
    PrefabMap* map = PrefabMap::GInstance.Get();
    // The member list is already empty when the first object is freed, so nothing that runs
    // meanwhile meets it half processed. Each object's OnDied comes before its return to the pool.
    for (FloatingPrefab* caught : TakeHookFloatings()) {
        caught->OnDied();
        if (map != nullptr)
            map->TFree(caught);
    }
}

}  // namespace Game::Tidewend
