/*
 * Builds objects and reads or writes their members from run-time type descriptions. Construct
 * matches argument classes against the constructors, while the two member functions first resolve
 * the object's address through MemberOwner and then call the description's accessor.
 */
#include "framework/core/ReflectExtension.h"

namespace Skerrow {

std::shared_ptr<tw::Reflected> ReflectExtension::Construct(const tw::TypeInfo* rType,
                                                           const std::vector<tw::Value>& args) {
    Debugger::AssertE(rType != nullptr, "rType invalid");
    std::vector<const tw::TypeInfo*> argTypes;
    argTypes.reserve(args.size());
    for (const auto& a : args)
        argTypes.push_back(a.RuntimeType());
    // The first fit in listed order wins, even if a later constructor matches more closely. With
    // no arguments the inner loop never runs, so a constructor without parameters fits.
    for (const tw::ConstructorInfo& c : rType->Constructors()) {
        if (c.Params.size() != args.size())
            continue;
        bool fits = true;
        for (size_t i = 0; i < args.size() && fits; ++i) {
            fits = argTypes[i] != nullptr && argTypes[i]->IsAssignableTo(c.Params[i]);
        }
        if (fits) {
            std::shared_ptr<tw::Reflected> made = c.Invoke(args);
            Debugger::AssertE(made != nullptr, "Invalid Constructor");
            return made;
        }
    }
    Debugger::AssertE(false, "Invalid Constructor");
    return nullptr;
}

const tw::TypeInfo* ReflectExtension::GetMemberDataType(const tw::MemberInfo* rMemberInfo) {
    return rMemberInfo ? rMemberInfo->DataType : nullptr;
}

namespace {
// The accessors take an untyped pointer, so the object is cast from its run-time class to the
// class that declares the member. Null stands for a static member as well as for a failed lookup,
// which is why callers also test IsStatic.
void* MemberOwner(const tw::MemberInfo* m, tw::Reflected* o) {
    if (m->IsStatic)
        return nullptr;
    if (!o)
        return nullptr;
    const tw::TypeInfo* t = tw::TypeOfObject(*o);
    if (!t)
        return nullptr;
    return t->CastTo(t->FromReflected(o), m->DeclaringType);
}
}  // namespace

tw::Value ReflectExtension::GetMemberValue(const tw::MemberInfo* rMemberInfo,
                                           tw::Reflected* rObject) {
    if (!rMemberInfo || !rMemberInfo->Get)
        return {};
    void* owner = MemberOwner(rMemberInfo, rObject);
    if (!owner && !rMemberInfo->IsStatic)
        return {};
    return rMemberInfo->Get(owner);
}

// Without a setter or a usable owner the value is dropped silently.
void ReflectExtension::SetMemberValue(const tw::MemberInfo* rMemberInfo, tw::Reflected* rObject,
                                      const tw::Value& rValue) {
    if (!rMemberInfo || !rMemberInfo->Set)
        return;
    void* owner = MemberOwner(rMemberInfo, rObject);
    if (!owner && !rMemberInfo->IsStatic)
        return;
    rMemberInfo->Set(owner, rValue);
}

}  // namespace Skerrow
