#pragma once

#include "framework/core/TGameObjectContainerPrefab.h"

namespace Game::Tidewend {

// One ocean chunk: a pooled container of the floating objects spawned on it. The chunk
// pool of the template pool hands it out; its children go back to the name-keyed pools.
class WorldChunkPrefab : public Skerrow::TGameObjectContainerPrefab {
  public:
    using Skerrow::TGameObjectContainerPrefab::OnFree;
    void OnFree(Skerrow::IGenerateObject* rChild) override;
};

}  // namespace Game::Tidewend
