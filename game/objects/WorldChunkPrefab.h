#pragma once

#include "engine/core/Object.h"
#include "engine/render/WaterSurface.h"
#include "framework/core/TGameObjectContainerPrefab.h"
#include "game/data/Vector3Int.h"

namespace Game::Tidewend {

class FloatingSetting;
class WorldChunkSetting;

// One ocean chunk: a pooled container of the floating objects scattered on it when it is
// spawned. The chunk pool of the template pool hands it out; its children go back to the
// name-keyed pools.
class WorldChunkPrefab : public Skerrow::TGameObjectContainerPrefab {
  public:
    // Handed down from the grid and on to the floating objects; not saved.
    tw::Ref<tw::WaterSurface> Water;

    // Fills the chunk: a drawn count of floating objects, spaced by one drawn distance, on
    // the layer "Floating". A kind that gives no object leaves its point empty.
    void OnSpawn() override;
    using Skerrow::TGameObjectContainerPrefab::OnFree;
    void OnFree(Skerrow::IGenerateObject* rChild) override;

    // Frozen for the freeze time or longer; the flag itself is not looked at.
    bool IsDead() const;
    // The index of the chunk that holds the chunk's world position.
    Vector3Int WorldChunkPosition() const;
    // Only a switch from off to on stamps the time.
    void SetFreeze(bool bFreeze);
    bool IsFreeze() const { return mFreeze; }
    float FreezeStamp() const { return mFreezeTime; }

    // The game's settings, or their defaults while none are loaded.
    static const WorldChunkSetting& ChunkSetting();
    static const FloatingSetting& FloatSetting();

  protected:
    bool mFreeze = false;
    float mFreezeTime = 0.0f;
};

}  // namespace Game::Tidewend
