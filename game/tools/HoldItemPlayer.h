#pragma once

#include <string>

#include "engine/core/Ray.h"

namespace tw {
class Transform;
}

namespace Game::Tidewend {

class CharacterPlayer;
class DataItemTool;
class IAudio;
class IslandObjectPrefab;
class ItemSlot;
class MPlayer;
class MWorld;

// What every held tool asks of the modules, kept out of the behaviours' template so that it
// compiles once. Each answers none, or does nothing, while the module or object is missing.
class HoldItemPlayer {
  public:
    static MWorld* World();
    static MPlayer* Player();
    static CharacterPlayer* Character();
    static bool InShip();
    // The tool row of the slot's item, or null with the row error logged.
    static DataItemTool* ToolFromSlot(ItemSlot* rSlot, const std::string& rClassName);
    // The player's transform, or the descendant at the row's '/'-separated AttachBone; null
    // when that path leads nowhere.
    static tw::Transform* AttachPoint(CharacterPlayer& rPlayer, const DataItemTool& rTool);
    static void AddExp(int32_t nExp);
    static void Play(IAudio* rAudio);
    static void PlayAt(IAudio* rAudio, const tw::Vector3& rPosition);
    // The island object among the parents of what the ray meets within 4 units on the row's
    // hit layers.
    static IslandObjectPrefab* Pick(DataItemTool& rTool, const tw::Ray& rRay);
};

}  // namespace Game::Tidewend
