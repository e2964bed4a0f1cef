#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/GOPool.h"
#include "framework/core/TGameObjectPool.h"
#include "game/pool/FloatingPrefabData.h"
#include "game/pool/IslandPrefabData.h"

namespace Game::Tidewend {

class CharacterShark;
class FloatingPrefab;
class IslandPrefab;
class UIItemSlotDrag;
class WorldChunkPrefab;

// The game's one pool of scene-object templates, by template name, with the weighted
// lists that floating objects and islands are chosen from and a pool of its own for the
// ocean chunks. Every allocation answers none rather than failing.
class PrefabMap : public Skerrow::TGameObjectPool<PrefabMap> {
  public:
    // The code-built chunk template, taken when no chunk template is authored.
    static constexpr const char* kWorldChunkTemplate = "WorldChunk";

    std::vector<tw::Ref<tw::GameObject>> Prefabs;
    std::vector<tw::Ref<tw::GameObject>> UIPrefabs;
    tw::Ref<tw::GameObject> WorldChunkPrefab;

  private:
    // Kept out of the name map: chunks are only ever taken through AllocWorldChunk.
    std::unique_ptr<Skerrow::GOPool> mWorldChunkPool;

  public:
    std::vector<FloatingPrefabData> FloatingPrefabs;
    std::vector<IslandPrefabData> IslandPrefabs;
    tw::Ref<UIItemSlotDrag> ItemSlotDragPrefab;
    tw::Ref<CharacterShark> SharkPrefab;

    // Registers the templates by name, the first of a name winning: world templates,
    // interface templates, floating kinds, (the chunk pool), islands, the drag image,
    // the shark, then the code-built templates. Floating kinds and the chunk without an
    // authored template take the code-built one of their name.
    void Initialize() override;

    Game::Tidewend::WorldChunkPrefab* AllocWorldChunk();
    void FreeWorldChunk(Game::Tidewend::WorldChunkPrefab* rChunk);
    Skerrow::GOPool* WorldChunkPool() const { return mWorldChunkPool.get(); }

    // A weighted kind, then as the form below.
    FloatingPrefab* AllocFloating();
    // An object of the entry's template carrying a fresh draw of its loot.
    FloatingPrefab* AllocFloating(const FloatingPrefabData* rRandomFloating);
    IslandPrefab* AllocIsland();
};

}  // namespace Game::Tidewend
