#pragma once

#include <unordered_map>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "framework/core/TSingleton.h"

namespace Skerrow {

// The concrete subclasses of every base that a type list searches, found once by scanning
// every registered class.
class TypeSearchCore : public TSingleton<TypeSearchCore> {
  public:
    TypeSearchCore();

    // The stored list for rType, or a new empty list that is not stored.
    std::vector<const tw::TypeInfo*> GetSubClasses(const tw::TypeInfo* rType) const;

  private:
    std::unordered_map<const tw::TypeInfo*, std::vector<const tw::TypeInfo*>> mSearchTypes;
};

}  // namespace Skerrow
