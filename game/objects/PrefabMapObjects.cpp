// The pool's allocations of chunks and floating objects, kept with their types: the chunk
// fills itself through them, and both are pooled world objects, above the pool.
#include "engine/core/Random.h"
#include "framework/core/ProbabilityGenerator.h"
#include "game/items/ItemGenerator.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/WorldChunkPrefab.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

Game::Tidewend::WorldChunkPrefab* PrefabMap::AllocWorldChunk() {
    if (!mWorldChunkPool)
        return nullptr;
    return mWorldChunkPool->TAlloc<Game::Tidewend::WorldChunkPrefab>();
}

void PrefabMap::FreeWorldChunk(Game::Tidewend::WorldChunkPrefab* rChunk) {
    if (!mWorldChunkPool)
        return;
    mWorldChunkPool->TFree(rChunk);
}

FloatingPrefab* PrefabMap::AllocFloating() {
    return AllocFloating(Skerrow::ProbabilityGenerator::DoGenerator(FloatingPrefabs));
}

FloatingPrefab* PrefabMap::AllocFloating(const FloatingPrefabData* rRandomFloating) {
    if (rRandomFloating == nullptr)
        return nullptr;
    const tw::GameObject* prefab = rRandomFloating->Prefab.Get();
    if (prefab == nullptr)
        return nullptr;
    auto* floating = TAlloc<FloatingPrefab>(prefab->GetName());
    if (floating == nullptr)
        return nullptr;
    const int count = tw::Random::Range(rRandomFloating->GeneratorItemMinCount,
                                        rRandomFloating->GeneratorItemMaxCount);
    floating->SetItemList(ItemGenerator::DoGenerator(rRandomFloating->GeneratorItems, count));
    return floating;
}

}  // namespace Game::Tidewend
