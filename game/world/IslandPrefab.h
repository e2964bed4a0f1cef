#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/core/IGameObjectPrefabInstance.h"
#include "framework/core/IGenerateObject.h"
#include "framework/core/IGenerateObjectContainer.h"
#include "game/world/Island.h"

namespace Game::Tidewend {

// A pooled island, handed out by the template pool. It derives from the island
// generator, so it implements the pooled-object interface itself. When spawned it
// generates from a clock seed, scatters over frames, then builds its navigation tiles one
// by one; all of it stops when the island is destroyed.
class IslandPrefab : public Island,
                     public virtual Skerrow::IGenerateObject,
                     public virtual Skerrow::IGameObjectPrefabInstance {
  public:
    // Authored; nothing reads it.
    float DelayUpdateNavMesh = 5.0f;
    // The style the next generation uses; -1 lets the generator choose. Not saved.
    int32_t ForceStyleIndex = -1;
    // The pause between scattered object entries.
    float SpawnSpaceTime = 0.1f;
    // The template of one navigation tile.
    tw::Ref<tw::GameObject> NavMeshPrefab;
    // The side of one navigation tile.
    float NavMeshSize = 60.0f;
    // Set by the player controller on its first landing here; not saved.
    bool PlayerLanded = false;

    const std::string& PrefabName() const override { return mPrefabName; }
    void SetPrefabName(std::string rName) override { mPrefabName = std::move(rName); }
    tw::GameObject* GO() const override { return GetGameObject(); }
    void OnAlloc() override {}
    void OnFree() override {}
    // Starts HandleOnSpawn on the island itself.
    void OnSpawn() override;
    // Destroys every child but the rendered ground, then leaves the container (which stays
    // stored).
    void OnDied() override;

    tw::Routine HandleOnSpawn();
    tw::Routine DoBuildNavMeshAsync();
    // Tiles per side for an island of fIslandSize with tiles of fTileSize: the half beyond
    // the centre tile in whole tiles, both sides, plus the centre; at least one.
    static int32_t NavMeshRows(float fIslandSize, float fTileSize);

    Skerrow::IGenerateObjectContainer* Container() const { return mContainer.Get(); }
    // Leaves the old container, then joins the new one (none: stays where it is).
    void SetContainer(Skerrow::IGenerateObjectContainer* rContainer);

  protected:
    tw::Ref<Skerrow::IGenerateObjectContainer> mContainer;

  private:
    std::string mPrefabName;
};

}  // namespace Game::Tidewend
