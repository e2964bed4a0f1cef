#pragma once

#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/items/Item.h"
#include "game/tools/HoldItemObject.h"

namespace tw {
class Transform;
}

namespace Game::Tidewend {

// The fishing pole's hand object. A cast flies the float as the hook flies; once on the
// water it waits through bite cycles (a drawn catch, a random wait, a bite window of random
// length); a pull reels it in and, inside the window, takes the catch.
class HoldItemPole : public HoldItemObject {
  public:
    using PositionCallback = std::function<void(const tw::Vector3&)>;
    // The skill that may double a catch.
    static constexpr int32_t kDoubleCatchSkill = 100001;
    static constexpr const char* kPackFullTip = "背包空间不足!!!";

    // Authored: the line and float, hidden in the hand; the float itself.
    tw::Ref<tw::Transform> RepoNode;
    tw::Ref<tw::Transform> MovePoint;
    // The float's local start; also the world offset of the reel-in target.
    tw::Vector3 DropStartLocalPosition;
    tw::Vector3 DropStartSpeed{0.0f, 12.0f, 10.0f};
    tw::Vector3 DropReductionSpeed{0.0f, 1.0f, 2.0f};
    float MaxDistance = 3.0f;
    float RecvSpeed = 12.0f;
    // Euler degrees applied after the facing.
    tw::Vector3 OffsetRotation;
    PositionCallback OnHookDropWater;

    // The float is in the hand.
    bool CanRecv() const { return !mDroping && !mRecving && !mDropingEnd; }
    bool IsDropingEnd() const { return mDropingEnd; }
    bool IsDroping() const { return mDroping; }
    bool IsRecving() const { return mRecving; }
    bool CanRecvItem() const { return mCanRecvItem; }
    float NextRecvItemTime() const { return mNextRecvItemTime; }
    float RecvItemTimeTime() const { return mRecvItemTimeTime; }
    const std::optional<Item>& RecvItem() const { return mRecvItem; }
    tw::Vector3 WorldPosition() const { return mWorldPosition; }

    void StartDrop(const tw::Vector3& rDirection);
    // Leaves the landed state as it is.
    void StopDrop();
    // The pull: reels in from the water; inside the window the catch goes into the pack.
    void DoRecv();
    // A new bite cycle: a new wait, window and catch.
    void NextRecvItem();
    void ClearRecvItem();

    // One frame of fDeltaTime seconds at the game time fNow; nothing while in the hand.
    void Step(float fDeltaTime, float fNow);

    void OnSpawn() override;
    // Also ends the cast and the bite, so that a pole held again starts in the hand.
    void OnDied() override;

  protected:
    void Update() override;

  private:
    tw::Vector3 mStartWorldPosition;
    tw::Vector3 mWorldPosition;
    tw::Vector3 mMoveDirction;
    tw::Vector3 mSpeed;
    bool mDroping = false;
    bool mDropingEnd = false;
    bool mRecving = false;
    bool mCanRecvItem = false;
    float mNextRecvItemTime = -1.0f;
    float mRecvItemTimeTime = -1.0f;
    std::optional<Item> mRecvItem;
};

}  // namespace Game::Tidewend
