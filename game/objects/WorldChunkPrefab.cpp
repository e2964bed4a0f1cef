#include "game/objects/WorldChunkPrefab.h"

#include "framework/core/IGameObjectPrefabInstance.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

void WorldChunkPrefab::OnFree(Skerrow::IGenerateObject* rChild) {
    auto* instance = dynamic_cast<Skerrow::IGameObjectPrefabInstance*>(rChild);
    if (instance != nullptr)
        PrefabMap::Instance()->TFree(instance);
}

}  // namespace Game::Tidewend
