/*
 * Runs the collecting net. Each frame a box query looks for objects on the floating layer, hooks
 * what it finds by making the net its container and changing its layer, and then pulls the listed
 * objects towards the net's origin. Hooking does not touch mObjectList itself: Add is what lists
 * an object, and the length of that list limits the catch. When the piece dies the list is emptied
 * and pooled objects go back to their pool.
 */
#include "game/building/BuildingShoujiwang.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/core/GameObjectExtension.h"
#include "framework/core/IGameObjectPrefabInstance.h"
#include "game/objects/FloatingPrefab.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kFloatingLayer = "Floating";
constexpr const char* kCollectLayer = "FloatingCollect";

}  // namespace

void BuildingShoujiwang::Awake() {
    BuildingFloor::Awake();
    // The lower bound of 0 matters: a negative MaxObjectNum cast to size_t would ask for an
    // enormous reservation.
    mObjectList.reserve(static_cast<size_t>(std::max(MaxObjectNum, 0)));
}

void BuildingShoujiwang::Add(Skerrow::IGenerateObject* rObject) {
    if (rObject == nullptr)
        return;
    // An object that is no component is still listed, only without being attached.
    if (auto* component = dynamic_cast<tw::Component*>(rObject)) {
        if (tw::Transform* child = component->GetTransform()) {
            // The unit scale is set after the attaching, which may rewrite the local scale to keep
            // the world pose.
            child->SetParent(GetTransform(), true);
            child->SetLocalScale(tw::Vector3::One());
        }
    }
    mObjectList.emplace_back(rObject);
}

void BuildingShoujiwang::Remove(Skerrow::IGenerateObject* rObject) {
    const tw::Ref<Skerrow::IGenerateObject> key(rObject);
    auto it = std::find(mObjectList.begin(), mObjectList.end(), key);
    if (it != mObjectList.end())
        mObjectList.erase(it);
}

void BuildingShoujiwang::ClearAndFree() {
    while (!mObjectList.empty()) {
        Skerrow::IGenerateObject* object = mObjectList.front().Get();
        mObjectList.erase(mObjectList.begin());
        if (object == nullptr)
            continue;  // destroyed from outside: nothing to tell or free
        // OnDied runs while the object is still out of the pool; one that is no prefab instance
        // gets this call only.
        object->OnDied();
        if (auto* pooled = dynamic_cast<Skerrow::IGameObjectPrefabInstance*>(object)) {
            if (PrefabMap* map = PrefabMap::Instance())
                map->TFree(pooled);
        }
    }
}

void BuildingShoujiwang::OnHookFloating(FloatingPrefab* rFloating) {
    if (rFloating == nullptr)
        return;
    const tw::Ref<Skerrow::IGenerateObject> key(static_cast<Skerrow::IGenerateObject*>(rFloating));
    // An object with two colliders in the box can turn up twice in one query; this stops the
    // second hit if the first got it listed.
    if (std::find(mObjectList.begin(), mObjectList.end(), key) != mObjectList.end())
        return;
    rFloating->SetContainer(this);
    // Off the "Floating" layer the object no longer matches the query mask, so later frames do not
    // find it again.
    Skerrow::GameObjectExtension::SetLayer(rFloating->GetGameObject(),
                                           tw::LayerMask::NameToLayer(kCollectLayer));
}

void BuildingShoujiwang::OnDied() {
    BuildingFloor::OnDied();
    ClearAndFree();
}

void BuildingShoujiwang::Update() {
    DoFrame(tw::Time::DeltaTime());
}

void BuildingShoujiwang::DoFrame(float fDeltaTime) {
    if (TempBuilding)
        return;
    // Catching goes first, so an object it lists is already drawn in during the same frame.
    DoCatch();
    DoDrawIn(fDeltaTime);
}

tw::Vector3 BuildingShoujiwang::CatchCenter() const {
    const tw::Transform* t = GetTransform();
    // The offset turns with the net but ignores its scale: (0, 0, 2) on a net turned from forward
    // to +x lands 2 units along +x.
    return t->GetPosition() + t->GetRotation() * CenterOffset;
}

int BuildingShoujiwang::QueryFloating(const tw::Vector3& rCenter, const tw::Vector3& rHalfExtents,
                                      const tw::Quaternion& rRotation, tw::Collider** rResults,
                                      int nCapacity) {
    // The mask is worked out at the first query and kept for all nets.
    static const int mask = tw::LayerMask::GetMask({kFloatingLayer});
    return tw::Physics::OverlapBox(rCenter, rHalfExtents, rResults, nCapacity, rRotation, mask);
}

void BuildingShoujiwang::DoCatch() {
    if (CaughtCount() >= MaxObjectNum)
        return;
    const int count = QueryFloating(CatchCenter(), Size * 0.5f, GetTransform()->GetRotation(),
                                    mHitBuffer.data(), kHitBufferSize);
    for (int i = 0; i < std::min(count, kHitBufferSize); ++i) {
        // Checked again per hit, as hooking can fill the list: with 9 of 10 held, one newly listed
        // object ends the loop.
        if (CaughtCount() >= MaxObjectNum)
            break;
        tw::Collider* hit = mHitBuffer[static_cast<size_t>(i)];
        if (FloatingPrefab* floating = hit ? hit->GetComponentInParent<FloatingPrefab>() : nullptr)
            OnHookFloating(floating);
    }
}

void BuildingShoujiwang::DoDrawIn(float fDeltaTime) {
    // At DragSpeed 12 a frame of 1/60 s gives 0.2, so an object 5 units away moves to 4, then 3.2.
    // A frame of 0.1 s gives 1.2, clamped to 1, which lands it on the origin instead of past it.
    const float t = std::clamp(fDeltaTime * DragSpeed, 0.0f, 1.0f);
    for (const auto& entry : mObjectList) {
        // An entry whose object is gone gives null here and is skipped.
        auto* component = dynamic_cast<tw::Component*>(entry.Get());
        if (tw::Transform* child = component ? component->GetTransform() : nullptr)
            child->SetLocalPosition(
                tw::Vector3::Lerp(child->GetLocalPosition(), tw::Vector3::Zero(), t));
    }
}

}  // namespace Game::Tidewend
