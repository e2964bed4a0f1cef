#pragma once

#include <string>

#include "engine/reflect/TypeInfo.h"

namespace Game::Tidewend {

class PropertiesBase;

// Finds a public instance field of a stat record by name on the record's run-time class
// (inherited fields included) and keeps the last answer, so that recomputing the
// player's properties does not search the class again for every affix.
class FXFieldAccess {
  public:
    // The field, or null; rTargetType is the record's registered class (null when the
    // record's class is not registered).
    const tw::MemberInfo* Find(PropertiesBase& rTarget, const std::string& rFieldName,
                               const tw::TypeInfo*& rTargetType);

    // The field when it exists and holds a value of `kind` and `type`; otherwise the
    // modifier's error ("… 无法找到…类的…变量" or "… 不是<kindText>") is logged and null given.
    const tw::MemberInfo* FindOfKind(const tw::Reflected& rModifier, PropertiesBase& rTarget,
                                     const std::string& rFieldName, tw::ValueKind kind,
                                     const tw::TypeInfo* type, const char* kindText);

    // The affix's class name and the record's full class name, as the errors show them.
    static std::string ClassNameOf(const tw::Reflected& rObject);
    static std::string FullClassNameOf(const tw::Reflected& rObject);

  private:
    const tw::TypeInfo* mType = nullptr;
    std::string mName;
    const tw::MemberInfo* mField = nullptr;
};

}  // namespace Game::Tidewend
