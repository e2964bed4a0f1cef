#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/Delegate.h"
#include "game/characters/CharacterPlayer.h"
#include "game/data/DataItemTool.h"
#include "game/inventory/ItemBehaviorHold.h"
#include "game/inventory/ItemSlot.h"
#include "game/pool/PrefabMap.h"
#include "game/tools/HoldItemPlayer.h"

namespace Game::Tidewend {

class IslandObjectPrefab;

// A tool held in the hand: while switched in it hangs a pooled hand object of kind T on the
// player's model, listens to the player's animation events and plays the tool row's switch
// and use states. T is HoldItemObject or one of its kinds.
template <class T>
class IBHoldItem : public ItemBehaviorHold {
  public:
    // The hand object while the tool is held.
    tw::Ref<T> HItemObject;

    IBHoldItem() = default;
    // A slot that goes away drops its behaviour without switching it out: the player must
    // not keep calling a behaviour that is gone.
    ~IBHoldItem() override {
        if (CharacterPlayer* player = mAnimPlayer.Get())
            player->UnsubscribeAnimEvent(AnimHandler());
    }

    float UseCD() const override { return mDataTool != nullptr ? mDataTool->CD : 0.0f; }
    std::string UIControlPrefabName() const override {
        return mDataTool != nullptr ? mDataTool->HoldItemUIPrefab : std::string();
    }
    DataItemTool* DataTool() const { return mDataTool; }
    int32_t IdleAnimType() const { return mIdleAnimType; }

    void InitDataToolFromSlot() { mDataTool = HoldItemPlayer::ToolFromSlot(mSlot, ClassName()); }

    // Not called by any behaviour.
    IslandObjectPrefab* DoPick(const tw::Ray& rRay) {
        return mDataTool != nullptr ? HoldItemPlayer::Pick(*mDataTool, rRay) : nullptr;
    }

    void OnSwitchEnter() override {
        ItemBehaviorHold::OnSwitchEnter();
        if (mDataTool == nullptr)
            return;
        CharacterPlayer* player = HoldItemPlayer::Character();
        if (!tw::IsAlive(player))
            return;
        const auto handler = AnimHandler();
        player->UnsubscribeAnimEvent(handler);
        player->SubscribeAnimEvent(handler);
        mAnimPlayer = tw::Ref<CharacterPlayer>(player);
        player->SetAnimatorParam("IdleType", static_cast<int>(mIdleAnimType));
        tw::Transform* attach = HoldItemPlayer::AttachPoint(*player, *mDataTool);
        if (attach == nullptr) {
            tw::Log::Error(tw::Format("Item({0}) {1}.OnSwitchEnter 找不到绑定点{2}",
                                      mSlot != nullptr ? mSlot->ItemId : 0, ClassName(),
                                      mDataTool->AttachBone));
            return;
        }
        PrefabMap* map = PrefabMap::GInstance.Get();
        T* object = map != nullptr ? map->TAlloc<T>(mDataTool->HoldItemPrefab) : nullptr;
        HItemObject = tw::Ref<T>(object);
        if (object != nullptr) {
            tw::Transform* t = object->GetTransform();
            t->SetParent(attach, false);
            t->SetLocalPositionAndRotation(tw::Vector3::Zero(), tw::Quaternion::Identity());
            object->OnSpawn();
        }
        if (!mDataTool->Anim_Switch.empty())
            player->PlayAnimator(mDataTool->Anim_Switch);
    }

    void Use(const tw::Ray& rUseRay) override {
        ItemBehaviorHold::Use(rUseRay);
        if (mDataTool == nullptr || !HItemObject || mDataTool->Anim_Use.empty())
            return;
        if (CharacterPlayer* player = HoldItemPlayer::Character())
            player->PlayAnimator(mDataTool->Anim_Use);
    }

    void OnSwitchLeave() override {
        ItemBehaviorHold::OnSwitchLeave();
        if (T* object = HItemObject.Get()) {
            object->OnDied();
            if (PrefabMap* map = PrefabMap::GInstance.Get())
                map->TFree(object);
        }
        HItemObject = {};
        if (CharacterPlayer* subscribed = mAnimPlayer.Get())
            subscribed->UnsubscribeAnimEvent(AnimHandler());
        mAnimPlayer = {};
        if (CharacterPlayer* player = HoldItemPlayer::Character(); tw::IsAlive(player)) {
            player->UnsubscribeAnimEvent(AnimHandler());
            player->SetAnimatorParam("IdleType", 0);
        }
    }

    virtual void CPlayer_OnAnimEvent(const std::string& rEventName) { (void)rEventName; }

  protected:
    // The registered short name, for the log lines.
    std::string ClassName() const {
        const tw::TypeInfo* type = tw::TypeOfObject(*this);
        return type != nullptr ? type->Name() : std::string("IBHoldItem");
    }

    DataItemTool* mDataTool = nullptr;
    int32_t mIdleAnimType = 0;

  private:
    // The player whose animation events this behaviour listens to.
    tw::Ref<CharacterPlayer> mAnimPlayer;

    Character::AnimEventHandler AnimHandler() {
        return Character::AnimEventHandler(static_cast<IBHoldItem<T>*>(this),
                                           &IBHoldItem<T>::CPlayer_OnAnimEvent);
    }
};

}  // namespace Game::Tidewend
