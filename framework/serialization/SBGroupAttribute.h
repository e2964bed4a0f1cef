#pragma once

#include <string>

#include "engine/reflect/Attribute.h"

namespace Skerrow {

// Marks a member with a group name; the serializers do not consult it.
class SBGroupAttribute : public tw::Attribute {
  public:
    explicit SBGroupAttribute(std::string rGroupName) : GroupName(std::move(rGroupName)) {}
    std::string GroupName;
};

}  // namespace Skerrow
