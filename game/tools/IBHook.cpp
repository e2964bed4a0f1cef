/*
 * Runs the throw and reel as an exchange between animation events and the state of the hand
 * object. Use sets mHookStart, the drop event sets mWaitRecv, the hook's return sets mPlayRecv,
 * and the reel event clears all three so that another throw can start. Hold carries out each step
 * after the use, so the cycle does not advance unless it keeps being called.
 */
#include "game/tools/IBHook.h"

#include <vector>

#include "game/data/GameSetting.h"
#include "game/objects/FloatingPrefab.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

namespace {

SfxSetting* Sfx() {
    GameSetting* setting = GameSetting::Instance();
    return setting != nullptr ? &setting->Sfx : nullptr;
}

}  // namespace

IBHook::~IBHook() {
    if (HoldItemHook* hook = HItemObject.Get()) {
        hook->OnHookNewObject = nullptr;
        hook->OnHookDropWater = nullptr;
    }
}

void IBHook::OnInitialize(ItemSlot& rSlot) {
    IBHoldItem::OnInitialize(rSlot);
    InitDataToolFromSlot();
}

void IBHook::OnSwitchEnter() {
    IBHoldItem::OnSwitchEnter();
    mHookStart = false;
    if (HoldItemHook* hook = HItemObject.Get()) {
        // Both callbacks capture this, so they must be removed before the behaviour goes away or
        // the hand object returns to the pool.
        hook->OnHookNewObject = [this](const tw::Vector3& rAt) { OnHookNewObject(rAt); };
        hook->OnHookDropWater = [this](const tw::Vector3& rAt) { OnHookDropWater(rAt); };
    }
}

void IBHook::OnSwitchLeave() {
    // Done before the base call, which frees the hand object and empties HItemObject.
    if (HoldItemHook* hook = HItemObject.Get()) {
        hook->OnHookNewObject = nullptr;
        hook->OnHookDropWater = nullptr;
    }
    IBHoldItem::OnSwitchLeave();
    mHookStart = false;
}

void IBHook::Use(const tw::Ray& rUseRay) {
    HoldItemHook* hook = HItemObject.Get();
    // mHookStart covers the gap in which the throw animation plays but the hook has not left the
    // hand, when CanRecv alone would allow a second throw.
    if (hook == nullptr || !hook->CanRecv() || mHookStart)
        return;
    IBHoldItem::Use(rUseRay);
    mWaitRecv = false;
    mPlayRecv = false;
    mHookStart = true;
    if (SfxSetting* sfx = Sfx())
        HoldItemPlayer::Play(sfx->HookDrop.get());
}

void IBHook::CPlayer_OnAnimEvent(const std::string& rEventName) {
    // Only one name is kept, so a second event before the next Hold replaces the first.
    if (HItemObject && (rEventName == "HookDrop" || rEventName == "HookRecv"))
        mLastAnimEventName = rEventName;
}

void IBHook::Hold(const tw::Ray& rRay) {
    CharacterPlayer* player = HoldItemPlayer::Character();
    HoldItemHook* hook = HItemObject.Get();
    if (!tw::IsAlive(player) || hook == nullptr)
        return;
    // mPlayRecv keeps the reel animation from restarting every frame while its event is awaited.
    if (mWaitRecv && hook->CanRecv() && !mPlayRecv) {
        player->PlayAnimator("AnimHookRecv");
        mPlayRecv = true;
        if (SfxSetting* sfx = Sfx())
            HoldItemPlayer::Play(sfx->HookPut.get());
    }
    if (mLastAnimEventName == "HookDrop") {
        hook->StartDrop(rRay.direction);
        mWaitRecv = true;
        mLastAnimEventName.clear();
    } else if (mLastAnimEventName == "HookRecv") {
        hook->StopDrop();
        mLastAnimEventName.clear();
        const std::vector<FloatingPrefab*> caught = hook->TakeHookFloatings();
        if (MWorld* world = HoldItemPlayer::World()) {
            // Forced: what does not fit in the pack is lost with the object.
            for (FloatingPrefab* floating : caught) {
                // An object may have been destroyed between being caught and being reeled in.
                if (tw::IsAlive(floating))
                    world->PlayerPick(*floating, true);
            }
        }
        mWaitRecv = false;
        mPlayRecv = false;
        mHookStart = false;
        // Experience is given for each finished throw, even with nothing caught.
        if (GameSetting* setting = GameSetting::Instance())
            HoldItemPlayer::AddExp(setting->PE_UseHook);
    }
}

void IBHook::OnHookNewObject(const tw::Vector3& rPosition) {
    if (SfxSetting* sfx = Sfx())
        HoldItemPlayer::PlayAt(sfx->HookHoldItem.get(), rPosition);
}

void IBHook::OnHookDropWater(const tw::Vector3& rPosition) {
    (void)rPosition;
    // At the hand, not at the splash.
    if (SfxSetting* sfx = Sfx(); sfx != nullptr && HItemObject)
        HoldItemPlayer::PlayAt(sfx->HookDropEnd.get(), HItemObject->GetTransform()->GetPosition());
}

}  // namespace Game::Tidewend
