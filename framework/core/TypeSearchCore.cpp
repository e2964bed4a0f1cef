/*
 * Builds a map from each base that a type list searches to the registered classes that belong in
 * it. The constructor first asks the lists themselves, through their reflected statics, for a base
 * and an ignore attribute, then tests the registered classes against those pairs. GetSubClasses
 * just looks up the result, so a class registered after construction does not appear in it.
 */
#include "framework/core/TypeSearchCore.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/core/TypeExtension.h"
#include "framework/core/TypeSearchBase.h"

namespace Skerrow {

TypeSearchCore::TypeSearchCore() {
    const auto& all = tw::TypeRegistry::Get().AllTypes();
    const tw::TypeInfo* searchBase = tw::TypeOf<TypeSearchBase>();
    struct Pair {
        const tw::TypeInfo* base;
        const tw::TypeInfo* ignore;
    };
    std::vector<Pair> pairs;
    // First pass: every type list names a searched base and an ignore attribute.
    for (const tw::TypeInfo* c : all) {
        if (c == searchBase || c->IsGenericForm() || !c->IsAssignableTo(searchBase))
            continue;
        const tw::TypeInfo* store = TypeExtension::SearchBaseTo(c, searchBase);
        if (!store)
            continue;
        const tw::MemberInfo* type = store->FindMember("_Type");
        const tw::MemberInfo* ignore = store->FindMember("_IgnoreAttributeType");
        if (!type || !ignore || !type->IsStatic || !ignore->IsStatic)
            continue;
        // Get is called without an object, which is why both members had to be static to come this
        // far.
        const tw::TypeInfo* b = type->Get(nullptr).AsType();
        const tw::TypeInfo* i = ignore->Get(nullptr).AsType();
        if (b && i)
            pairs.push_back({b, i});
    }
    // Second pass: the classes each searched base is assignable from.
    for (const tw::TypeInfo* x : all) {
        if (x->IsGenericForm())
            continue;
        for (const Pair& p : pairs) {
            if (!x->IsAssignableTo(p.base))
                continue;
            if (!x->GetAttributes(p.ignore, true).empty())
                continue;
            // Lists that search the same base share one entry, and x may pass for several pairs,
            // so it is looked for before it is added.
            auto& list = mSearchTypes[p.base];
            bool seen = false;
            for (const tw::TypeInfo* e : list)
                seen = seen || e == x;
            if (!seen)
                list.push_back(x);
        }
    }
}

std::vector<const tw::TypeInfo*> TypeSearchCore::GetSubClasses(const tw::TypeInfo* rType) const {
    auto it = mSearchTypes.find(rType);
    return it == mSearchTypes.end() ? std::vector<const tw::TypeInfo*>{} : it->second;
}

}  // namespace Skerrow
