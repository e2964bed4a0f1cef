/*
 * Finds the attributes of a wanted type on a class or on a member, as a list, as the first match
 * or as a yes or no. The templates match with dynamic_cast, and the single and yes-or-no forms for
 * classes build on the list. A null provider counts as having no attributes. The results point at
 * the provider's own attribute objects, so callers must not delete them.
 */
#pragma once

#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace Skerrow {

// Attribute queries on classes and members; an attribute of a subclass of T counts.
class ICustomAttributeProviderExpand {
  public:
    template <class T>
    static const T* GetCustomAttribute(const tw::TypeInfo* rProvider, bool bInherit) {
        auto all = GetCustomAttributes<T>(rProvider, bInherit);
        return all.empty() ? nullptr : all[0];
    }
    template <class T>
    static std::vector<const T*> GetCustomAttributes(const tw::TypeInfo* rProvider, bool bInherit) {
        std::vector<const T*> out;
        if (!rProvider)
            return out;
        // The null type leaves the selection to the cast below.
        for (const tw::Attribute* a : rProvider->GetAttributes(nullptr, bInherit)) {
            if (auto* t = dynamic_cast<const T*>(a))
                out.push_back(t);
        }
        return out;
    }
    template <class T>
    static bool IsApplyAttr(const tw::TypeInfo* rProvider, bool bInherit) {
        return GetCustomAttribute<T>(rProvider, bInherit) != nullptr;
    }
    // For a type known only at run time; here the reflection data does the matching itself.
    static bool IsApplyAttr(const tw::TypeInfo* rProvider, const tw::TypeInfo* rType,
                            bool bInherit) {
        return rProvider && !rProvider->GetAttributes(rType, bInherit).empty();
    }

    // Members carry their own attributes; there is nothing to inherit.
    template <class T>
    static const T* GetCustomAttribute(const tw::MemberInfo* rProvider, bool) {
        return rProvider ? rProvider->GetAttribute<T>() : nullptr;
    }
    template <class T>
    static std::vector<const T*> GetCustomAttributes(const tw::MemberInfo* rProvider, bool) {
        std::vector<const T*> out;
        if (!rProvider)
            return out;
        for (const auto& a : rProvider->Attributes) {
            if (auto* t = dynamic_cast<const T*>(a.get()))
                out.push_back(t);
        }
        return out;
    }
    // The flag has no effect for members; it keeps the call the same shape as for classes.
    template <class T>
    static bool IsApplyAttr(const tw::MemberInfo* rProvider, bool b) {
        return GetCustomAttribute<T>(rProvider, b) != nullptr;
    }
};

}  // namespace Skerrow
