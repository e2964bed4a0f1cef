#pragma once

#include "engine/core/Object.h"

namespace Skerrow {

class ReferenceObject;

// Hears when an object it keeps gains its first reference and when it loses its last.
class ReferenceManager : public tw::Reflected {
  public:
    virtual void HandleReferenceValid(ReferenceObject& rObject) { (void)rObject; }
    virtual void HandleReferenceEmpty(ReferenceObject& rObject) { (void)rObject; }
};

}  // namespace Skerrow
