/*
 * Answers questions about registered classes by following the links from each TypeInfo to its base
 * and interfaces: assignability, members, attributes and pointer conversion. The list of saved
 * fields, and whether they hold objects, are worked out on the first request and kept in mutable
 * members without a lock. A class must therefore have all its members before either is asked for.
 * The path and error text of JsonReadContext are built here as well.
 */
#include "engine/reflect/TypeInfo.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

namespace tw {

bool JsonReadContext::Fail(std::string_view what) {
    // Only the first failure is kept; later calls leave the text alone. The result is false in
    // either case, so a check can return the call directly.
    if (error.empty()) {
        error = std::string(what);
        std::string p = PathText();
        if (!p.empty())
            error += " at " + p;
    }
    return false;
}

std::string JsonReadContext::PathText() const {
    std::string out;
    for (const auto& s : path) {
        // An index part joins without a dot: "items", "[2]", "name" gives "items[2].name".
        if (!out.empty() && s[0] != '[')
            out += '.';
        out += s;
    }
    return out;
}

TypeInfo::TypeInfo(std::string fullName, std::type_index cppType, TypeCategory category)
    : mFullName(std::move(fullName)), mCppType(cppType), mCategory(category) {
    // The short name is what follows the last '.' outside template brackets.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < mFullName.size(); ++i) {
        char c = mFullName[i];
        if (c == '[' || c == '<')
            ++depth;
        if (c == ']' || c == '>')
            --depth;
        // For "A.List[B.C]" the first dot sets start to 2 and the one inside the brackets is
        // skipped, leaving "List[B.C]".
        if (c == '.' && depth == 0)
            start = i + 1;
    }
    mName = mFullName.substr(start);
}

bool TypeInfo::IsAssignableTo(const TypeInfo* target) const {
    if (!target)
        return false;
    for (const TypeInfo* t = this; t; t = t->mBase) {
        if (t == target)
            return true;
        for (const TypeInfo* i : t->mInterfaces) {
            // The recursion also covers interfaces that an interface itself extends.
            if (i->IsAssignableTo(target))
                return true;
        }
    }
    return false;
}

bool TypeInfo::IsSubclassOf(const TypeInfo* base) const {
    return base != this && IsAssignableTo(base);
}

const MemberInfo* TypeInfo::FindMember(std::string_view name) const {
    // The nearest class wins, so a member hides one of the same name in a base.
    for (const TypeInfo* t = this; t; t = t->mBase) {
        for (const auto& m : t->mMembers) {
            if (m.Name == name)
                return &m;
        }
    }
    return nullptr;
}

const std::vector<const MemberInfo*>& TypeInfo::SerializedFields() const {
    if (!mSerializedReady) {
        std::vector<const TypeInfo*> chain;
        for (const TypeInfo* t = this; t; t = t->mBase)
            chain.push_back(t);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            for (const auto& m : (*it)->mMembers) {
                if (m.Kind == MemberKind::Field && !m.IsStatic && m.IsSerialized) {
                    // These pointers aim into each class's mMembers, so a member added to this
                    // class or a base afterwards would be missing here and could leave them
                    // dangling.
                    mSerialized.push_back(&m);
                }
            }
        }
        mSerializedReady = true;
    }
    return mSerialized;
}

namespace {
// Whether a field of `t`, or of a record nested in it, holds a reflected object. A record
// member whose class was not registered yet counts as one that may.
bool ReachesObject(const TypeInfo& t, std::vector<const TypeInfo*>& seen) {
    // Stops records that contain each other from recursing for ever. A type seen before adds
    // nothing, since a hit would already have ended the search.
    if (std::find(seen.begin(), seen.end(), &t) != seen.end())
        return false;
    seen.push_back(&t);
    for (const MemberInfo* m : t.SerializedFields()) {
        if (m->DataKind == ValueKind::Instance)
            return true;
        if (m->DataKind == ValueKind::Record && (!m->DataType || ReachesObject(*m->DataType, seen)))
            return true;
    }
    return false;
}
}  // namespace

bool TypeInfo::SavedFieldsHoldObjects() const {
    if (mHoldsObjects < 0) {
        std::vector<const TypeInfo*> seen;
        mHoldsObjects = ReachesObject(*this, seen) ? 1 : 0;
    }
    return mHoldsObjects == 1;
}

std::vector<const Attribute*> TypeInfo::GetAttributes(const TypeInfo* attributeType,
                                                      bool bInherit) const {
    std::vector<const Attribute*> out;
    for (const TypeInfo* t = this; t; t = bInherit ? t->mBase : nullptr) {
        for (const auto& a : t->mAttributes) {
            if (t != this && !a->Inherited())
                continue;
            if (!attributeType) {
                out.push_back(a.get());
                continue;
            }
            // With a filter, an attribute whose own class is not registered is left out.
            const TypeInfo* at = TypeOfObject(*a);
            if (at && at->IsAssignableTo(attributeType))
                out.push_back(a.get());
        }
    }
    return out;
}

void* TypeInfo::CastTo(void* p, const TypeInfo* target) const {
    if (!p || !target)
        return nullptr;
    if (target == this)
        return p;
    // Going through the Reflected part reaches interfaces as well as bases, whatever their place
    // in the object.
    if (mToReflected && target->mFromReflected) {
        return target->mFromReflected(mToReflected(p));
    }
    for (const TypeInfo* t = this; t && t->mBase; t = t->mBase) {
        // Each step turns a pointer to t into one to its base, which may lie at another address,
        // so none can be skipped on the way up. This walk finds base classes only.
        p = t->mUpcast(p);
        if (t->mBase == target)
            return p;
    }
    return nullptr;
}

}  // namespace tw
