/*
 * Builds and keeps the ordered member list of a class. SearchSerializeMember looks up the class
 * and the base flag in one cache behind a mutex; on a miss, Build makes four passes over the
 * reflected members: public properties, public fields, enabled non-public properties, enabled
 * non-public fields. The list holds pointers into the types' own member tables, so those tables
 * must stay in place as long as the cache does.
 */
#include "framework/serialization/SerializerBinaryUtility.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "framework/serialization/SBEnableAttribute.h"
#include "framework/serialization/SBIgnoreAttribute.h"

namespace Skerrow {

namespace {

bool HasGetAndSet(const tw::MemberInfo& m) {
    return m.BinGet && m.BinSet;
}

std::vector<const tw::MemberInfo*> Build(const tw::TypeInfo* rType, bool bIncludeBaseClass) {
    std::vector<const tw::TypeInfo*> chain;
    for (const tw::TypeInfo* t = rType; t; t = bIncludeBaseClass ? t->Base() : nullptr)
        chain.push_back(t);
    std::vector<const tw::MemberInfo*> out;
    auto publicMember = [&](const tw::MemberInfo& m, const tw::TypeInfo* owner) {
        if (!m.IsPublic || m.GetAttribute<SBIgnoreAttribute>())
            return false;
        // A base class's public static is dropped here even when the bases are included.
        return !m.IsStatic || owner == rType;
    };
    for (const tw::TypeInfo* t : chain) {
        for (const tw::MemberInfo& m : t->DeclaredMembers()) {
            if (m.Kind == tw::MemberKind::Property && publicMember(m, t) && HasGetAndSet(m))
                out.push_back(&m);
        }
    }
    for (const tw::TypeInfo* t : chain) {
        for (const tw::MemberInfo& m : t->DeclaredMembers()) {
            if (m.Kind == tw::MemberKind::Field && publicMember(m, t) && !m.IsConstant)
                out.push_back(&m);
        }
    }
    auto enabled = [](const tw::MemberInfo& m) {
        return !m.IsPublic && !m.IsStatic && m.GetAttribute<SBEnableAttribute>();
    };
    // This reads rType and not the chain, so a base's non-public member is left out even if it has
    // SBEnableAttribute.
    for (const tw::MemberInfo& m : rType->DeclaredMembers()) {
        if (m.Kind == tw::MemberKind::Property && enabled(m) && HasGetAndSet(m))
            out.push_back(&m);
    }
    for (const tw::MemberInfo& m : rType->DeclaredMembers()) {
        if (m.Kind == tw::MemberKind::Field && enabled(m) && !m.IsConstant)
            out.push_back(&m);
    }
    return out;
}

}  // namespace

const std::vector<const tw::MemberInfo*>& SerializerBinaryUtility::SearchSerializeMember(
    const tw::TypeInfo* rType, bool bIncludeBaseClass) {
    static const std::vector<const tw::MemberInfo*> kNone;
    if (!rType)
        return kNone;
    static std::mutex mutex;
    static std::map<std::pair<const tw::TypeInfo*, bool>,
                    std::unique_ptr<std::vector<const tw::MemberInfo*>>>
        cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = cache[{rType, bIncludeBaseClass}];
    // If Build throws, the slot stays null and the next call builds again. A filled slot is not
    // replaced or erased, so the returned reference stays good after the lock is released.
    if (!slot)
        slot =
            std::make_unique<std::vector<const tw::MemberInfo*>>(Build(rType, bIncludeBaseClass));
    return *slot;
}

}  // namespace Skerrow
