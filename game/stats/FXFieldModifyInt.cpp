/*
 * Raises an integer stat by V1 through reflection, leaving the record alone when the field is
 * missing or of another type.
 */
#include "game/stats/FXFieldModifyInt.h"

#include "framework/core/ReflectExtension.h"
#include "game/stats/PropertiesBase.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

void FXFieldModifyInt::RefreshProperties(PropertiesBase& rTarget, PropertiesBase&) {
    const tw::MemberInfo* field = mAccess.FindOfKind(*this, rTarget, FieldName, tw::ValueKind::Int,
                                                     tw::TypeOf<int32_t>(), "不是整形");
    if (!field)
        return;
    // The new value builds on the current one: 10 with V1 5 becomes 15, and 20 after a second
    // call.
    const int32_t value = Skerrow::ReflectExtension::GetMemberDataValue<int32_t>(field, &rTarget);
    Skerrow::ReflectExtension::SetMemberDataValue<int32_t>(field, &rTarget,
                                                           StatMath::Add(value, V1));
}

}  // namespace Game::Tidewend
