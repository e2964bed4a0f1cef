/*
 * Moves a fishing float between the hand, the flight, the water and the reel-in; three flags mark
 * the last three, and all false means in the hand. StartDrop begins the flight, Step lands it and
 * runs the bite cycle, and DoRecv ends the wait and reels in. mWorldPosition is the float's real
 * place, and Step rewrites the transform from it, so movement of the parent does not drag the
 * float along. Bite times are absolute game times, so Step's fNow must come from the clock
 * NextRecvItem reads.
 */
#include "game/tools/HoldItemPole.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterPlayer.h"
#include "game/data/GameSetting.h"
#include "game/data/PoleRecvItemSetting.h"
#include "game/hub/GameEvent.h"
#include "game/items/ItemGenerator.h"
#include "game/player/MPlayer.h"
#include "game/tools/HoldItemFlight.h"
#include "game/tools/HoldItemPlayer.h"
#include "game/world/MWorld.h"
#include "game/world/ShipControl.h"

namespace Game::Tidewend {

namespace {

void RaiseBite(bool bValid) {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastPlayerPoleRecvItem(bValid);
}

// The offset is the right-hand factor, so it turns the float about its own axes after it faces the
// throw.
tw::Quaternion Facing(const tw::Vector3& rDirection, const tw::Vector3& rOffset) {
    return HoldItemFlight::FlatLook(rDirection) * tw::Quaternion::Euler(rOffset);
}

}  // namespace

void HoldItemPole::StartDrop(const tw::Vector3& rDirection) {
    if (tw::Transform* repo = RepoNode.Get())
        repo->GetGameObject()->SetActive(true);
    tw::Transform* point = MovePoint.Get();
    if (point != nullptr) {
        point->SetLocalPosition(DropStartLocalPosition);
        point->SetRotation(Facing(rDirection, OffsetRotation));
    }
    // Read only after the local start is applied above, otherwise the flight would begin where the
    // float last lay. Without a float the pole's own position serves.
    mStartWorldPosition = point != nullptr ? point->GetPosition() : GetTransform()->GetPosition();
    mWorldPosition = mStartWorldPosition;
    mMoveDirction = rDirection;
    mSpeed = DropStartSpeed;
    mDroping = true;
    mDropingEnd = false;
}

void HoldItemPole::StopDrop() {
    if (tw::Transform* repo = RepoNode.Get())
        repo->GetGameObject()->SetActive(false);
    mDroping = false;
    mRecving = false;
    ClearRecvItem();
}

void HoldItemPole::ClearRecvItem() {
    mCanRecvItem = false;
    RaiseBite(false);
    // With mCanRecvItem false, these times matter only on the water, and landing draws new ones
    // before Step compares them.
    mNextRecvItemTime = -1.0f;
    mRecvItemTimeTime = -1.0f;
    mRecvItem.reset();
}

void HoldItemPole::NextRecvItem() {
    mCanRecvItem = false;
    RaiseBite(false);
    const float now = tw::Time::GameTime();
    GameSetting* setting = GameSetting::Instance();
    const PoleRecvItemSetting* catches =
        setting != nullptr ? setting->PoleRecvItems.get() : nullptr;
    // No time reaches infinity, so the comparison in Step stays false and the float simply lies on
    // the water.
    if (catches == nullptr) {
        // Nothing to catch: no window ever opens.
        mNextRecvItemTime = std::numeric_limits<float>::infinity();
        mRecvItemTimeTime = mNextRecvItemTime;
        mRecvItem.reset();
        return;
    }
    // At time 100, a wait of 5 and a window of 2 open the bite at 105 and close it at 107. The
    // catch is drawn now, before the bite shows.
    const float wait = catches->GenRecvItemSpaceTime();
    mNextRecvItemTime = now + wait;
    mRecvItemTimeTime = now + wait + catches->GenRecvItemTime();
    mRecvItem = ItemGenerator::DoGenerator(catches->RecvItems);
}

void HoldItemPole::DoRecv() {
    if (!mDropingEnd)
        return;
    mDropingEnd = false;
    mRecving = true;
    // A pull outside the window still reels in, but takes nothing; the drawn catch is replaced at
    // the next landing.
    if (!mCanRecvItem || !mRecvItem)
        return;
    // Adding consumes the catch: the double keeps its own id and count.
    Item copy(mRecvItem->Id, mRecvItem->Count);
    MPlayer* player = HoldItemPlayer::Player();
    if (player != nullptr) {
        // One item too many refuses the whole catch. The tip is shown and ClearRecvItem below
        // still drops it.
        if (player->CalcAddItemOverflowCount(*mRecvItem) > 0) {
            if (GameEvent* events = GameEvent::Instance())
                events->BroadcastTips(kPackFullTip);
        } else {
            player->AddItem(*mRecvItem, false);
            GameSetting* setting = GameSetting::Instance();
            // The space check for the double runs after the first add, so it counts the room that
            // is left. A roll of 0.2 passes a rate of 0.25; a double that does not fit is dropped
            // without a tip.
            if (copy.Id > 0 && player->IsSkillUnlock(kDoubleCatchSkill) && setting != nullptr &&
                tw::Random::Value() <= setting->FishingRate &&
                player->CalcAddItemOverflowCount(copy) == 0)
                player->AddItem(copy, false);
        }
    }
    ClearRecvItem();
}

void HoldItemPole::Step(float fDeltaTime, float fNow) {
    if (!mDroping && !mRecving && !mDropingEnd)
        return;
    tw::Transform* point = MovePoint.Get();
    if (mDroping) {
        if (HoldItemFlight::Fly(mWorldPosition, mSpeed, mStartWorldPosition, mMoveDirction,
                                DropReductionSpeed, MaxDistance, fDeltaTime)) {
            mDroping = false;
            mDropingEnd = true;
            NextRecvItem();
            if (OnHookDropWater)
                OnHookDropWater(mWorldPosition);
        }
    } else if (mRecving) {
        const tw::Transform* parent =
            point != nullptr && point->GetParent() != nullptr ? point->GetParent() : GetTransform();
        // The target is recomputed each frame from the parent's current position, so the reel
        // follows a moving player.
        if (HoldItemFlight::Reel(mWorldPosition, parent->GetPosition() + DropStartLocalPosition,
                                 RecvSpeed, fDeltaTime))
            mRecving = false;
    }
    if (mDropingEnd) {
        // Closing comes before opening: an expired window first draws a new cycle, and the second
        // test then uses the new times.
        if (mCanRecvItem && fNow >= mRecvItemTimeTime)
            NextRecvItem();
        if (!mCanRecvItem && fNow >= mNextRecvItemTime) {
            mCanRecvItem = true;
            RaiseBite(true);
        }
    }
    // Aboard, the float keeps its place beside the moving ship.
    MWorld* world = HoldItemPlayer::World();
    CharacterPlayer* player = HoldItemPlayer::Character();
    if (world != nullptr && tw::IsAlive(player) && player->InShip()) {
        if (ShipControl* ship = world->CShip.Get())
            mWorldPosition += ship->PresecondMovment();
    }
    if (point == nullptr)
        return;
    // The bob goes into a copy, so it never builds up in mWorldPosition. The sine less 0.5 runs
    // from -1.5 to 0.5: a scale of 0.1 moves the float between 0.15 below and 0.05 above its
    // place.
    tw::Vector3 shown = mWorldPosition;
    if (mCanRecvItem) {
        GameSetting* setting = GameSetting::Instance();
        if (const PoleRecvItemSetting* catches =
                setting != nullptr ? setting->PoleRecvItems.get() : nullptr)
            shown.y +=
                catches->HookTipMoveScale * (std::sin(catches->HookTipTimeScale * fNow) - 0.5f);
    }
    point->SetPositionAndRotation(shown, Facing(mMoveDirction, OffsetRotation));
}

void HoldItemPole::Update() {
    Step(tw::Time::DeltaTime(), tw::Time::GameTime());
}

void HoldItemPole::OnSpawn() {
    HoldItemObject::OnSpawn();
    StopDrop();
}

void HoldItemPole::OnDied() {
    HoldItemObject::OnDied();
    ClearRecvItem();
    // StopDrop leaves mDropingEnd alone, so it is cleared here; a landed flag left set would make
    // CanRecv false for the next holder.
    mDropingEnd = false;
    mDroping = false;
    mRecving = false;
}

}  // namespace Game::Tidewend
