#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/Debugger.h"

namespace Skerrow {

// Construction of a class known only at run time, and member access by description.
// Errors are raised through Debugger::AssertE.
class ReflectExtension {
  public:
    // Picks the public constructor whose parameters accept the run-time classes of the
    // arguments, in order (the class itself, a base class or an interface). Raises
    // "rType invalid" for no class and "Invalid Constructor" when none fits; an absent
    // argument has no class, so it fits no constructor.
    static std::shared_ptr<tw::Reflected> Construct(const tw::TypeInfo* rType,
                                                    const std::vector<tw::Value>& args = {});

    template <class T>
    static std::shared_ptr<T> Construct(const std::vector<tw::Value>& args = {}) {
        return TConstruct<T>(tw::TypeOf<T>(), args);
    }

    // Builds rType and returns it as a T; a result that is not a T raises a cast error.
    template <class T>
    static std::shared_ptr<T> TConstruct(const tw::TypeInfo* rType,
                                         const std::vector<tw::Value>& args = {}) {
        std::shared_ptr<tw::Reflected> made = Construct(rType, args);
        if (!made)
            return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(made);
        Debugger::AssertE(typed != nullptr, "Invalid cast: {0} is not a {1}", rType->FullName(),
                          tw::TypeOf<T>() ? tw::TypeOf<T>()->FullName() : typeid(T).name());
        return typed;
    }

    // A field's or property's class; null for other members. For lists, the element class.
    static const tw::TypeInfo* GetMemberDataType(const tw::MemberInfo* rMemberInfo);

    // Reads a field or index-free property of rObject (ignored for statics).
    static tw::Value GetMemberValue(const tw::MemberInfo* rMemberInfo, tw::Reflected* rObject);
    static void SetMemberValue(const tw::MemberInfo* rMemberInfo, tw::Reflected* rObject,
                               const tw::Value& rValue);

    template <class T>
    static T GetMemberDataValue(const tw::MemberInfo* rMemberInfo, tw::Reflected* rObject) {
        T out{};
        tw::Codec<T>::FromValue(GetMemberValue(rMemberInfo, rObject), out);
        return out;
    }
    template <class T>
    static void SetMemberDataValue(const tw::MemberInfo* rMemberInfo, tw::Reflected* rObject,
                                   const T& rValue) {
        SetMemberValue(rMemberInfo, rObject, tw::Codec<T>::ToValue(rValue));
    }
};

}  // namespace Skerrow
