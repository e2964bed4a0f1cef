/*
 * Reads type lists that search classes publish as static properties. A given type is first traced
 * to its ancestor directly below TypeSearchBase, which acts as the store, so deeper subclasses
 * share its lists. The three getters differ in the property they name and the element type they
 * decode; StoredValue does the lookup and the read for them.
 */
#include "framework/core/TypeSearchBase.h"

#include "framework/core/Debugger.h"
#include "framework/core/TypeExtension.h"

namespace Skerrow {

namespace {
tw::Value StoredValue(const tw::TypeInfo* rType, const char* property, const char* op) {
    Debugger::ValidValueE(rType, "TypeSearchBase.{0} => rType is empty!", op);
    const tw::MemberInfo* m = TypeSearchBase::GetStorePropertyInfo(rType, property);
    Debugger::ValidValueE(m, "TypeSearchBase.{0} => rType is invalid!", op);
    // No instance is needed, since GetStorePropertyInfo accepts static properties only.
    return m->Get(nullptr);
}
}  // namespace

const tw::MemberInfo* TypeSearchBase::GetStorePropertyInfo(const tw::TypeInfo* rType,
                                                           const std::string& rStorePropertyName) {
    Debugger::ValidValueE(rType, "TypeSearchBase.GetStorePropertyInfo => rType is empty!");
    Debugger::ValidValueE(rStorePropertyName,
                          "TypeSearchBase.GetStorePropertyInfo => rStorePropertyName is empty!");
    // With B derived from TypeSearchBase and A from B, both A and B lead to B. TypeSearchBase
    // itself has no such ancestor and gives null.
    const tw::TypeInfo* store = TypeExtension::SearchBaseTo(rType, tw::TypeOf<TypeSearchBase>());
    if (!store)
        return nullptr;
    for (const tw::MemberInfo& m : store->DeclaredMembers()) {
        // The name alone is not enough: a field, a non-public or a non-static member of that name
        // is passed over.
        if (m.Name == rStorePropertyName && m.IsStatic && m.IsPublic &&
            m.Kind == tw::MemberKind::Property) {
            return &m;
        }
    }
    return nullptr;
}

std::vector<const tw::TypeInfo*> TypeSearchBase::GetTypes(const tw::TypeInfo* rType) {
    std::vector<const tw::TypeInfo*> out;
    tw::Codec<std::vector<const tw::TypeInfo*>>::FromValue(StoredValue(rType, "Types", "GetTypes"),
                                                           out);
    return out;
}

std::vector<std::string> TypeSearchBase::GetTypeFullNames(const tw::TypeInfo* rType) {
    std::vector<std::string> out;
    tw::Codec<std::vector<std::string>>::FromValue(
        StoredValue(rType, "TypeFullNames", "GetTypeFullNames"), out);
    return out;
}

std::vector<std::string> TypeSearchBase::GetTypeNames(const tw::TypeInfo* rType) {
    std::vector<std::string> out;
    tw::Codec<std::vector<std::string>>::FromValue(StoredValue(rType, "TypeNames", "GetTypeNames"),
                                                   out);
    return out;
}

}  // namespace Skerrow
