#pragma once

#include "engine/reflect/TypeInfo.h"

namespace Skerrow {

class TypeExtension {
  public:
    // The class in rType's ancestry (rType itself included) whose direct base is
    // rBaseType; null when rBaseType is not an ancestor.
    static const tw::TypeInfo* SearchBaseTo(const tw::TypeInfo* rType,
                                            const tw::TypeInfo* rBaseType);
    template <class T>
    static const tw::TypeInfo* SearchBaseTo(const tw::TypeInfo* rType) {
        return SearchBaseTo(rType, tw::TypeOf<T>());
    }
};

}  // namespace Skerrow
