/*
 * Forwards the component's update to the static pass over all modules.
 */
#include "framework/core/ModuleUpdateComponent.h"

#include "framework/core/Module.h"

namespace Skerrow {

void ModuleUpdateComponent::Update() {
    Module::Update();
}

}  // namespace Skerrow
