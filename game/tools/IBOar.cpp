#include "game/tools/IBOar.h"

#include "game/data/GameSetting.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

void IBOar::OnInitialize(ItemSlot& rSlot) {
    IBHoldItem::OnInitialize(rSlot);
    InitDataToolFromSlot();
}

void IBOar::Use(const tw::Ray& rUseRay) {
    IBHoldItem::Use(rUseRay);
    GameSetting* setting = GameSetting::Instance();
    if (!HoldItemPlayer::InShip()) {
        if (setting != nullptr)
            HoldItemPlayer::Play(setting->Sfx.MeleeUse.get());
        return;
    }
    // The stroke, the experience and the sound come whether or not the ship could move.
    if (MWorld* world = HoldItemPlayer::World(); world != nullptr && mDataTool != nullptr)
        world->DoShipMoveDirection(mDataTool->CD);
    if (setting != nullptr) {
        HoldItemPlayer::AddExp(setting->PE_UseOar);
        HoldItemPlayer::Play(setting->Sfx.OarUse.get());
    }
}

}  // namespace Game::Tidewend
