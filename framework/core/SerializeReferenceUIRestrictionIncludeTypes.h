#pragma once

#include <utility>
#include <vector>

#include "engine/reflect/Attribute.h"
#include "engine/reflect/TypeInfo.h"

namespace Skerrow {

// The classes offered by the class picker of a polymorphic field.
class SerializeReferenceUIRestrictionIncludeTypes : public tw::Attribute {
  public:
    explicit SerializeReferenceUIRestrictionIncludeTypes(std::vector<const tw::TypeInfo*> rTypes)
        : Types(std::move(rTypes)) {}

    std::vector<const tw::TypeInfo*> Types;
};

}  // namespace Skerrow
