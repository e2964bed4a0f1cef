/*
 * Climbs a chain of base classes and stops one step below the wanted base.
 */
#include "framework/core/TypeExtension.h"

namespace Skerrow {

const tw::TypeInfo* TypeExtension::SearchBaseTo(const tw::TypeInfo* rType,
                                                const tw::TypeInfo* rBaseType) {
    const tw::TypeInfo* t = rType;
    while (t && t->Base() != rBaseType && t->Base() != nullptr)
        t = t->Base();
    // Without the rBaseType test, a null rBaseType would match the root class, whose base is null
    // too.
    return t && t->Base() == rBaseType && rBaseType ? t : nullptr;
}

}  // namespace Skerrow
