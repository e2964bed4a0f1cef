/*
 * Plays the swing sound as soon as a melee tool is used, and spawns the attack volume later, when
 * the animation reports the hit.
 */
#include "game/tools/IBMelee.h"

#include "game/data/DataItem.h"
#include "game/data/GameSetting.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

void IBMelee::OnInitialize(ItemSlot& rSlot) {
    IBHoldItem::OnInitialize(rSlot);
    InitDataToolFromSlot();
}

void IBMelee::Use(const tw::Ray& rUseRay) {
    IBHoldItem::Use(rUseRay);
    if (GameSetting* setting = GameSetting::Instance())
        HoldItemPlayer::Play(setting->Sfx.MeleeUse.get());
}

void IBMelee::CPlayer_OnAnimEvent(const std::string& rEventName) {
    if (rEventName != "HitTarget" || mDataTool == nullptr || mSlot == nullptr)
        return;
    DataItem* row = mSlot->Data();
    MWorld* world = HoldItemPlayer::World();
    if (row == nullptr || world == nullptr)
        return;
    // The cast comes before the division to keep the fraction: a BehaviorV1 of 250 gives 2.5,
    // where integer division would give 2.
    world->DoSpawnAttackShape(mDataTool, static_cast<float>(row->BehaviorV1) / 100.0f,
                              row->BehaviorV2, row->BehaviorV3);
}

}  // namespace Game::Tidewend
