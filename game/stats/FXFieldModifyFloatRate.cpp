/*
 * Raises a float stat by a whole-number percentage through reflection, leaving the record alone
 * when the field is missing or not a float.
 */
#include "game/stats/FXFieldModifyFloatRate.h"

#include "framework/core/ReflectExtension.h"
#include "game/stats/PropertiesBase.h"

namespace Game::Tidewend {

void FXFieldModifyFloatRate::RefreshProperties(PropertiesBase& rTarget, PropertiesBase&) {
    const tw::MemberInfo* field = mAccess.FindOfKind(
        *this, rTarget, FieldName, tw::ValueKind::Float, tw::TypeOf<float>(), "不是浮点数");
    if (!field)
        return;
    // Reads, then writes back the sum, so each further call adds the bonus again.
    const float value = Skerrow::ReflectExtension::GetMemberDataValue<float>(field, &rTarget);
    Skerrow::ReflectExtension::SetMemberDataValue<float>(field, &rTarget,
                                                         value + static_cast<float>(V1) / 100.0f);
}

}  // namespace Game::Tidewend
