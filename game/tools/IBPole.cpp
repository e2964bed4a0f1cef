/*
 * Turns uses and animation events of the pole into casts and pulls of its float. Use begins a cast
 * or a pull, but the float is thrown later: CPlayer_OnAnimEvent stores the event name, and the
 * next Hold, which has the aim ray, acts on it and clears it. The hand object reports the landing
 * through a handler that lives from switch-in to switch-out.
 */
#include "game/tools/IBPole.h"

#include "game/data/GameSetting.h"

namespace Game::Tidewend {

namespace {

SfxSetting* Sfx() {
    GameSetting* setting = GameSetting::Instance();
    return setting != nullptr ? &setting->Sfx : nullptr;
}

}  // namespace

IBPole::~IBPole() {
    if (HoldItemPole* pole = HItemObject.Get())
        pole->OnHookDropWater = nullptr;
}

void IBPole::OnInitialize(ItemSlot& rSlot) {
    IBHoldItem::OnInitialize(rSlot);
    InitDataToolFromSlot();
}

void IBPole::OnSwitchEnter() {
    IBHoldItem::OnSwitchEnter();
    // The handler captures a raw this, so it must be cleared before this behaviour is destroyed.
    if (HoldItemPole* pole = HItemObject.Get())
        pole->OnHookDropWater = [this](const tw::Vector3& rAt) { OnHookDropWater(rAt); };
}

void IBPole::OnSwitchLeave() {
    if (HoldItemPole* pole = HItemObject.Get())
        pole->OnHookDropWater = nullptr;
    IBHoldItem::OnSwitchLeave();
}

void IBPole::Use(const tw::Ray& rUseRay) {
    HoldItemPole* pole = HItemObject.Get();
    if (pole != nullptr && pole->IsDropingEnd()) {
        pole->DoRecv();
        if (CharacterPlayer* player = HoldItemPlayer::Character(); tw::IsAlive(player)) {
            player->PlayAnimator("AnimHookRecv");
            if (SfxSetting* sfx = Sfx())
                HoldItemPlayer::Play(sfx->PoleRecv.get());
        }
        return;
    }
    // Nothing blocks a new cast while the float flies or reels.
    IBHoldItem::Use(rUseRay);
    mWaitRecv = false;
    mPlayRecv = false;
    if (SfxSetting* sfx = Sfx())
        HoldItemPlayer::Play(sfx->PoleDrop.get());
}

void IBPole::CPlayer_OnAnimEvent(const std::string& rEventName) {
    // One name is kept, so a second event before the next Hold replaces the first.
    if (HItemObject && (rEventName == "HookDrop" || rEventName == "HookRecv"))
        mLastAnimEventName = rEventName;
}

void IBPole::Hold(const tw::Ray& rRay) {
    HoldItemPole* pole = HItemObject.Get();
    if (!tw::IsAlive(HoldItemPlayer::Character()) || pole == nullptr)
        return;
    // Stays set once the float can be pulled, until HookRecv is handled or a new cast begins.
    if (mWaitRecv && pole->CanRecv() && !mPlayRecv)
        mPlayRecv = true;
    if (mLastAnimEventName == "HookDrop") {
        pole->StartDrop(rRay.direction);
        mWaitRecv = true;
        mLastAnimEventName.clear();
    } else if (mLastAnimEventName == "HookRecv") {
        pole->StopDrop();
        mWaitRecv = false;
        mPlayRecv = false;
        mLastAnimEventName.clear();
        if (GameSetting* setting = GameSetting::Instance())
            HoldItemPlayer::AddExp(setting->PE_UsePole);
    }
}

void IBPole::OnHookDropWater(const tw::Vector3& rPosition) {
    (void)rPosition;
    if (SfxSetting* sfx = Sfx())
        HoldItemPlayer::Play(sfx->PoleDropEnd.get());
}

}  // namespace Game::Tidewend
