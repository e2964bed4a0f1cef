/*
 * Adds the affix's strength to a 32-bit integer field of the target record, found by name through
 * reflection. A field that is missing or of another type is logged and the record stays unchanged.
 */
#include "game/combat/FXFieldModifyInt.h"

#include "engine/core/Log.h"
#include "framework/core/ReflectExtension.h"
#include "game/combat/PropertiesBase.h"
#include "game/combat/StatMath.h"

namespace Game::Tidewend {

void FXFieldModifyInt::RefreshProperties(PropertiesBase& rTarget, PropertiesBase&) {
    const tw::TypeInfo* targetType = nullptr;
    const tw::MemberInfo* field = mAccess.Find(rTarget, FieldName, targetType);
    if (!field) {
        tw::Log::Error(FXFieldAccess::ClassNameOf(*this) + " 无法找到" +
                       FXFieldAccess::FullClassNameOf(rTarget) + "类的" + FieldName + "变量");
        return;
    }
    // The exact type is compared as well as the kind, because the access below reads and writes an
    // int32_t.
    if (field->DataKind != tw::ValueKind::Int || field->DataType != tw::TypeOf<int32_t>()) {
        tw::Log::Error(FXFieldAccess::ClassNameOf(*this) + " " +
                       FXFieldAccess::FullClassNameOf(rTarget) + "." + FieldName + " 不是整形");
        return;
    }
    const int32_t value = Skerrow::ReflectExtension::GetMemberDataValue<int32_t>(field, &rTarget);
    // V1 is added unscaled: 40 with a V1 of 15 gives 55.
    Skerrow::ReflectExtension::SetMemberDataValue<int32_t>(field, &rTarget,
                                                           StatMath::Add(value, V1));
}

}  // namespace Game::Tidewend
