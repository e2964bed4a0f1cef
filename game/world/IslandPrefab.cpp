#include "game/world/IslandPrefab.h"

namespace Game::Tidewend {

void IslandPrefab::OnDied() {
    if (Skerrow::IGenerateObjectContainer* container = mContainer.Get())
        container->Remove(this);
}

void IslandPrefab::SetContainer(Skerrow::IGenerateObjectContainer* rContainer) {
    if (Skerrow::IGenerateObjectContainer* old = mContainer.Get())
        old->Remove(this);
    mContainer = rContainer;
    if (Skerrow::IGenerateObjectContainer* container = mContainer.Get())
        container->Add(this);
}

}  // namespace Game::Tidewend
