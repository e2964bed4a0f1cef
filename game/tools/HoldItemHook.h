#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/tools/HoldItemObject.h"

namespace tw {
class Transform;
}

namespace Game::Tidewend {

class FloatingPrefab;

// The hook's hand object. Thrown, it flies from the hand along the aim frame, slowing and
// falling until it meets the wave surface; then it reels back along the waves to the hand,
// dragging every floating object its trigger touched on the way back.
class HoldItemHook : public HoldItemObject {
  public:
    using PositionCallback = std::function<void(const tw::Vector3&)>;

    // Authored: the hook in the hand, the thrown hook, and the node that flies.
    tw::Ref<tw::Transform> HoldHookNode;
    tw::Ref<tw::Transform> DropHookNode;
    tw::Ref<tw::Transform> DropMoveNode;
    // The flying node's local start; also the world offset of the reel-in target.
    tw::Vector3 DropStartLocalPosition;
    // In the aim frame: x right, y up, z along the aim.
    tw::Vector3 DropStartSpeed{0.0f, 12.0f, 10.0f};
    tw::Vector3 DropReductionSpeed{0.0f, 1.0f, 2.0f};
    // From this 3D distance off the start on, only the vertical speed moves the hook.
    float MaxDistance = 3.0f;
    float RecvSpeed = 12.0f;
    float MoveToHookCenterSpeed = 3.0f;
    tw::Vector3 HookCenterOffset;
    // Euler degrees applied after the facing.
    tw::Vector3 OffsetRotation;
    PositionCallback OnHookNewObject;
    PositionCallback OnHookDropWater;
    // In catch order; not saved.
    std::vector<tw::Ref<FloatingPrefab>> HookFloatings;

    // In the hand: neither flying nor reeling.
    bool CanRecv() const { return !mDroping && !mRecving; }
    bool IsDroping() const { return mDroping; }
    bool IsRecving() const { return mRecving; }
    tw::Vector3 WorldPosition() const { return mWorldPosition; }
    tw::Vector3 Speed() const { return mSpeed; }

    void StartDrop(const tw::Vector3& rDirection);
    void StopDrop();
    // From the trigger: caught only while reeling, once.
    void OnHookFloating(FloatingPrefab* rFloating);
    // The caught objects still under the hook, in catch order; the list is emptied. One that
    // went back to its pool meanwhile (its chunk was freed) is left out.
    std::vector<FloatingPrefab*> TakeHookFloatings();

    // One frame of fDeltaTime seconds; nothing while in the hand.
    void Step(float fDeltaTime);

    void OnSpawn() override;
    // Caught objects go back to their pools: switching away loses them.
    void OnDied() override;

  protected:
    // Binds the trigger among the children to OnHookFloating.
    void Awake() override;
    void Update() override;

  private:
    bool StillCaught(const FloatingPrefab* rFloating) const;

    tw::Vector3 mStartWorldPosition;
    tw::Vector3 mWorldPosition;
    tw::Vector3 mMoveDirction;
    tw::Vector3 mSpeed;
    bool mDroping = false;
    bool mRecving = false;
};

}  // namespace Game::Tidewend
