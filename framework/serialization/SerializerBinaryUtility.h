#pragma once

#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace Skerrow {

class SerializerBinaryUtility {
  public:
    // The members the binary serializers write, in order: public properties with a getter
    // and a setter, then public fields that are not constants (both in declaration order,
    // the class's own before its bases', statics only of rType itself), leaving out those
    // with SBIgnoreAttribute; then rType's own non-public instance properties and fields
    // with SBEnableAttribute. Without bIncludeBaseClass, only rType's own members. The
    // list is made once per class and kept.
    static const std::vector<const tw::MemberInfo*>& SearchSerializeMember(
        const tw::TypeInfo* rType, bool bIncludeBaseClass);
};

}  // namespace Skerrow
