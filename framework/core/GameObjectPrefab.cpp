/*
 * Moves an object into and out of the container that lists it.
 */
#include "framework/core/GameObjectPrefab.h"

namespace Skerrow {

void GameObjectPrefab::OnDied() {
    if (IGenerateObjectContainer* container = mContainer.Get())
        container->Remove(this);
}

// OnDied keeps the reference, so a later change of container calls Remove on the old one again.
void GameObjectPrefab::SetContainer(IGenerateObjectContainer* rContainer) {
    if (IGenerateObjectContainer* old = mContainer.Get())
        old->Remove(this);
    mContainer = rContainer;
    if (IGenerateObjectContainer* container = mContainer.Get())
        container->Add(this);
}

}  // namespace Skerrow
