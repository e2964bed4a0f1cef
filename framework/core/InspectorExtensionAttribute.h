#pragma once

#include <string>

#include "engine/reflect/Attribute.h"

namespace Skerrow {

// Editor hints on a field: members that switch its editing and visibility, read-only
// display, and methods to call when it changes.
class InspectorExtensionAttribute : public tw::Attribute {
  public:
    // Names of bool members that enable or show the field.
    std::string IsEnableControllerValue;
    std::string IsVisibleControllerValue;
    bool Readonly = false;
    // A method of the owner to call after a change, and one of the changed value.
    std::string ChangedCallMethod;
    std::string ChangedCallTargetMethod;
};

}  // namespace Skerrow
