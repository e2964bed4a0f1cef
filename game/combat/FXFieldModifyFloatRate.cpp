/*
 * Adds the affix's strength to a float field of the target record, found by name through
 * reflection. A field that is missing or of another type is logged and the record stays unchanged.
 */
#include "game/combat/FXFieldModifyFloatRate.h"

#include "engine/core/Log.h"
#include "framework/core/ReflectExtension.h"
#include "game/combat/PropertiesBase.h"

namespace Game::Tidewend {

void FXFieldModifyFloatRate::RefreshProperties(PropertiesBase& rTarget, PropertiesBase&) {
    const tw::TypeInfo* targetType = nullptr;
    const tw::MemberInfo* field = mAccess.Find(rTarget, FieldName, targetType);
    if (!field) {
        tw::Log::Error(FXFieldAccess::ClassNameOf(*this) + " 无法找到" +
                       FXFieldAccess::FullClassNameOf(rTarget) + "类的" + FieldName + "变量");
        return;
    }
    // Checked before the typed read and write below, which assume a float.
    if (field->DataKind != tw::ValueKind::Float || field->DataType != tw::TypeOf<float>()) {
        tw::Log::Error(FXFieldAccess::ClassNameOf(*this) + " " +
                       FXFieldAccess::FullClassNameOf(rTarget) + "." + FieldName + " 不是浮点数");
        return;
    }
    const float value = Skerrow::ReflectExtension::GetMemberDataValue<float>(field, &rTarget);
    // V1 counts hundredths and is added, not multiplied: 25 turns 0.5 into 0.75.
    Skerrow::ReflectExtension::SetMemberDataValue<float>(field, &rTarget,
                                                         value + static_cast<float>(V1) / 100.0f);
}

}  // namespace Game::Tidewend
