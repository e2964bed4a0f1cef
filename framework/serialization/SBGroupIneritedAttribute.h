/*
 * Passes its group name on to SBGroupAttribute and adds no state of its own.
 */
#pragma once

#include <string>

#include "framework/serialization/SBGroupAttribute.h"

namespace Skerrow {

class SBGroupIneritedAttribute : public SBGroupAttribute {
  public:
    explicit SBGroupIneritedAttribute(std::string rGroupName)
        : SBGroupAttribute(std::move(rGroupName)) {}
};

}  // namespace Skerrow
