/*
 * Looks up stat fields by name through reflection, with a cache of one answer. FindOfKind is the
 * checked entry for modifiers: it calls Find, then tests the value type and logs what is wrong.
 * Callers get either a field they can read and write as the requested type, or null.
 */
#include "game/stats/FXFieldAccess.h"

#include "engine/core/Log.h"

#include <typeinfo>

#include "engine/reflect/TypeRegistry.h"
#include "game/stats/PropertiesBase.h"

namespace Game::Tidewend {

const tw::MemberInfo* FXFieldAccess::Find(PropertiesBase& rTarget, const std::string& rFieldName,
                                          const tw::TypeInfo*& rTargetType) {
    rTargetType = tw::TypeOfObject(rTarget);
    // Both class and name must match, since one modifier may meet records of different classes.
    // rTargetType is already set, so a cache hit fills it too.
    if (rTargetType == mType && rFieldName == mName)
        return mField;
    mType = rTargetType;
    mName = rFieldName;
    // Cleared before the search, so a failed search is remembered as null and not repeated for the
    // same class and name.
    mField = nullptr;
    if (rTargetType) {
        const tw::MemberInfo* member = rTargetType->FindMember(rFieldName);
        // Both accessors are required because modifiers read the old value and write the new one.
        if (member && member->Kind == tw::MemberKind::Field && !member->IsStatic &&
            member->IsPublic && member->Get && member->Set) {
            mField = member;
        }
    }
    return mField;
}

std::string FXFieldAccess::ClassNameOf(const tw::Reflected& rObject) {
    const tw::TypeInfo* type = tw::TypeOfObject(rObject);
    return type ? type->Name() : std::string(typeid(rObject).name());
}

std::string FXFieldAccess::FullClassNameOf(const tw::Reflected& rObject) {
    const tw::TypeInfo* type = tw::TypeOfObject(rObject);
    return type ? type->FullName() : std::string(typeid(rObject).name());
}

const tw::MemberInfo* FXFieldAccess::FindOfKind(const tw::Reflected& rModifier,
                                                PropertiesBase& rTarget,
                                                const std::string& rFieldName, tw::ValueKind kind,
                                                const tw::TypeInfo* type, const char* kindText) {
    const tw::TypeInfo* targetType = nullptr;
    const tw::MemberInfo* field = Find(rTarget, rFieldName, targetType);
    if (!field) {
        tw::Log::Error(ClassNameOf(rModifier) + " 无法找到" + FullClassNameOf(rTarget) + "类的" +
                       rFieldName + "变量");
        return nullptr;
    }
    // Checked on every call, because the cache holds the field whatever its type.
    if (field->DataKind != kind || field->DataType != type) {
        tw::Log::Error(ClassNameOf(rModifier) + " " + FullClassNameOf(rTarget) + "." + rFieldName +
                       " " + kindText);
        return nullptr;
    }
    return field;
}

}  // namespace Game::Tidewend
