#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/DataItem.h"
#include "game/data/RowLink.h"
#include "game/data/SpawnAttackShape.h"

namespace Game::Tidewend {

// A row of the tool table: what a held tool shows, plays and hits.
class DataItemTool {
  public:
    int32_t Id = 0;
    std::string Name;
    std::string HoldItemPrefab;
    std::string HoldItemUIPrefab;
    std::string AttachBone;  // a '/'-separated path below the player
    std::string Anim_Use;
    std::string Anim_Switch;
    std::string HitLayers;  // layer names separated by ","
    std::string HitEffectPrefab;
    float CD = 0.0f;
    std::string AttackShapePrefab;
    float AttackScale = 0.0f;
    float AttackDistance = 0.0f;
    float AttackLife = 0.0f;

    // Set at initialisation: the item row of the same id, or null.
    RowLink<DataItem> Item;
    // The split HitLayers, once asked for.
    std::optional<std::vector<std::string>> HitLayrsList;

    // HitLayers split at every "," with nothing trimmed and empty parts kept; no names
    // for an empty HitLayers.
    const std::vector<std::string>& GetHitLayers();
    int GetHitLayerMask();
    SpawnAttackShape CreateSpawnAttackShape() const;
};

}  // namespace Game::Tidewend
