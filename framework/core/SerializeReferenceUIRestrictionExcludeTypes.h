#pragma once

#include <utility>
#include <vector>

#include "engine/reflect/Attribute.h"
#include "engine/reflect/TypeInfo.h"

namespace Skerrow {

// The classes withheld by the class picker of a polymorphic field.
class SerializeReferenceUIRestrictionExcludeTypes : public tw::Attribute {
  public:
    explicit SerializeReferenceUIRestrictionExcludeTypes(std::vector<const tw::TypeInfo*> rTypes)
        : Types(std::move(rTypes)) {}

    std::vector<const tw::TypeInfo*> Types;
};

}  // namespace Skerrow
