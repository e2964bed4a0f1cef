/*
 * Bundles shared handles to the sounds played on game events, with no behaviour of its own. Every
 * handle starts null until something assigns it. Copying the object copies only the handles, so
 * both copies then refer to the same IAudio objects and a change made to a sound through one shows
 * through the other.
 */
#pragma once

#include <memory>

#include "game/sound/IAudio.h"

namespace Game::Tidewend {

// The game's sound entries. Each is an entry or none; users play only those set.
class SfxSetting {
  public:
    std::shared_ptr<IAudio> BtnClick;
    std::shared_ptr<IAudio> BuildRaft;
    std::shared_ptr<IAudio> MeleeUse;
    std::shared_ptr<IAudio> Hit;
    std::shared_ptr<IAudio> HitTree;
    std::shared_ptr<IAudio> HitMine;
    std::shared_ptr<IAudio> LevelUp;
    std::shared_ptr<IAudio> OpenChest;
    std::shared_ptr<IAudio> WoodBreak;
    std::shared_ptr<IAudio> StoneBreak;
    std::shared_ptr<IAudio> MonsterDied;
    std::shared_ptr<IAudio> ItemMove;
    std::shared_ptr<IAudio> ItemDrop;
    std::shared_ptr<IAudio> ItemHoldChanged;
    std::shared_ptr<IAudio> ItemPickup;
    std::shared_ptr<IAudio> HookDrop;
    std::shared_ptr<IAudio> HookDropEnd;
    std::shared_ptr<IAudio> HookHoldItem;
    std::shared_ptr<IAudio> HookPut;
    std::shared_ptr<IAudio> OarUse;
    std::shared_ptr<IAudio> PoleDrop;
    std::shared_ptr<IAudio> PoleDropEnd;
    std::shared_ptr<IAudio> PoleRecv;
    std::shared_ptr<IAudio> Eating;
};

}  // namespace Game::Tidewend
