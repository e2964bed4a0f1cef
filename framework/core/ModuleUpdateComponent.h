#pragma once

#include "engine/core/Behaviour.h"

namespace Skerrow {

// The module pump: the game scene carries one, and it runs one module pass per frame.
class ModuleUpdateComponent : public tw::Behaviour {
  public:
    void Update() override;
};

}  // namespace Skerrow
