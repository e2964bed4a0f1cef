#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/TypeSearchCore.h"

namespace Skerrow {

// The base of all type lists (editor drop-downs of class names).
class TypeSearchBase : public tw::Reflected {
  public:
    static std::vector<const tw::TypeInfo*> GetTypes(const tw::TypeInfo* rType);
    static std::vector<std::string> GetTypeFullNames(const tw::TypeInfo* rType);
    static std::vector<std::string> GetTypeNames(const tw::TypeInfo* rType);
    // The public static property of that name on the class in rType's ancestry whose
    // direct base is TypeSearchBase.
    static const tw::MemberInfo* GetStorePropertyInfo(const tw::TypeInfo* rType,
                                                      const std::string& rStorePropertyName);
};

// A type list of the subclasses of T that do not carry TIgnore.
template <class T, class TIgnore>
class TypeSearchFull : public TypeSearchBase {
  public:
    static const tw::TypeInfo* Type() { return tw::TypeOf<T>(); }
    static const tw::TypeInfo* IgnoreAttributeType() { return tw::TypeOf<TIgnore>(); }

    static const std::vector<const tw::TypeInfo*>& Types() {
        if (!GTypes)
            GTypes = TypeSearchCore::Instance()->GetSubClasses(tw::TypeOf<T>());
        return *GTypes;
    }
    static const std::vector<std::string>& TypeFullNames() {
        if (!GTypeFullNames) {
            GTypeFullNames.emplace();
            for (const tw::TypeInfo* t : Types())
                GTypeFullNames->push_back(t->FullName());
        }
        return *GTypeFullNames;
    }
    static const std::vector<std::string>& TypeNames() {
        if (!GTypeNames) {
            GTypeNames.emplace();
            for (const tw::TypeInfo* t : Types())
                GTypeNames->push_back(t->Name());
        }
        return *GTypeNames;
    }

    // Describes the list's statics to the registry (the type search reads them by name).
    template <class Builder>
    static void Describe(Builder& b) {
        b.template StaticProperty<const tw::TypeInfo*>(
             "_Type", [] { return Type(); }, nullptr, tw::kPrivate)
            .template StaticProperty<const tw::TypeInfo*>(
                "_IgnoreAttributeType", [] { return IgnoreAttributeType(); }, nullptr, tw::kPrivate)
            .template StaticProperty<std::vector<const tw::TypeInfo*>>("Types",
                                                                       [] { return Types(); })
            .template StaticProperty<std::vector<std::string>>("TypeFullNames",
                                                               [] { return TypeFullNames(); })
            .template StaticProperty<std::vector<std::string>>("TypeNames",
                                                               [] { return TypeNames(); });
    }

  private:
    static inline std::optional<std::vector<const tw::TypeInfo*>> GTypes;
    static inline std::optional<std::vector<std::string>> GTypeFullNames;
    static inline std::optional<std::vector<std::string>> GTypeNames;
};

}  // namespace Skerrow
