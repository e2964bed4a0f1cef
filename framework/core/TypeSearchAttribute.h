#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Attribute.h"
#include "engine/reflect/TypeInfo.h"
#include "framework/core/TypeSearchBase.h"

namespace Skerrow {

// Marks a field whose value is a class name chosen from a type list.
class TypeSearchAttribute : public tw::Attribute {
  public:
    explicit TypeSearchAttribute(const tw::TypeInfo* rTypeSearchType = nullptr)
        : TypeSearchType(rTypeSearchType) {}
    const tw::TypeInfo* TypeSearchType;
    std::vector<std::string> TypeFullNames() const {
        return TypeSearchBase::GetTypeFullNames(TypeSearchType);
    }
};

}  // namespace Skerrow
