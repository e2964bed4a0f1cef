/*
 * Collects pickable objects once per DoPick and hands them out through Pop until the count runs
 * out. DoPick fills a fixed buffer from a sphere overlap, then casts one ray for the aimed object;
 * both write PickedCount, which Pop lowers. The references are checked again on each Pop, as an
 * object may be destroyed between the two calls.
 */
#include "game/characters/PhysicsPick.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/objects/IPickableObject.h"

namespace Game::Tidewend {

namespace {

size_t CheckedBufferSize(int32_t nSize) {
    if (nSize >= 0)
        return static_cast<size_t>(nSize);
    tw::Log::Error(tw::Format("PhysicsPick: buffer size {0} is taken as 0", nSize));
    return 0;
}

// Searches the parents too, so a collider on a child still finds its pickable object.
IPickableObject* PickableOf(const tw::Collider* rCollider) {
    return rCollider ? rCollider->GetComponentInParent<IPickableObject>() : nullptr;
}

}  // namespace

// ColliderArray takes its size from ObjectArray and so must stay declared after it.
PhysicsPick::PhysicsPick(const PhysicsPickSetting& rSetting)
    : Setting(rSetting),
      ObjectArray(CheckedBufferSize(rSetting.BufferSize)),
      ColliderArray(ObjectArray.size(), nullptr) {}

int32_t PhysicsPick::DoPick(const tw::Vector3& rPosition, const tw::Ray& rAimRay) {
    const int mask = Setting.GetLayerMask();
    std::fill(ColliderArray.begin(), ColliderArray.end(), nullptr);
    PickedCount = tw::Physics::OverlapSphere(rPosition, Setting.Range, ColliderArray.data(),
                                             static_cast<int>(ColliderArray.size()), mask);
    // Runs over the whole buffer, so references left from an earlier pick are cleared as well.
    for (size_t i = 0; i < ObjectArray.size(); ++i) {
        const bool inSphere = static_cast<int32_t>(i) < PickedCount;
        ObjectArray[i] =
            tw::Ref<IPickableObject>(inSphere ? PickableOf(ColliderArray[i]) : nullptr);
    }

    AimObject = {};
    tw::RaycastHit hit;
    // The range is measured from the ray's origin, not from rPosition, so the aimed object may lie
    // outside the sphere.
    if (tw::Physics::Raycast(rAimRay.origin, rAimRay.direction, hit, Setting.Range, mask)) {
        AimObject = tw::Ref<IPickableObject>(PickableOf(hit.collider));
        if (AimObject)
            PickedCount += 1;
    }
    return PickedCount;
}

IPickableObject* PhysicsPick::Pop() {
    if (PickedCount <= 0)
        return nullptr;
    if (IPickableObject* aimed = AimObject.Get()) {
        AimObject = {};
        PickedCount -= 1;
        return aimed;
    }
    for (int32_t i = PickedCount; i >= 1; --i) {
        // An aimed object destroyed since the pick leaves the count one above the buffer.
        IPickableObject* entry = nullptr;
        if (static_cast<size_t>(i - 1) < ObjectArray.size()) {
            entry = ObjectArray[i - 1].Get();
            ObjectArray[i - 1] = {};
        }
        PickedCount = i - 1;
        if (entry != nullptr || i == 1)
            return entry;
    }
    return nullptr;
}

}  // namespace Game::Tidewend
