#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace tw {

// Every class the game can name at run time. Registration is explicit: each folder has one
// function that registers its classes, called from start-up in a visible order.
class TypeRegistry {
  public:
    static TypeRegistry& Get();

    const TypeInfo* FindByFullName(std::string_view fullName) const;
    const TypeInfo* Find(std::type_index cppType) const;
    // Every registered type, in registration order.
    const std::vector<const TypeInfo*>& AllTypes() const { return mOrder; }

    // Resolves a class named by data (a table, a save, a template) among the registered
    // concrete subclasses of `base` (the base itself included). Anything else gives null
    // and an error line naming `where`.
    const TypeInfo* ResolveSubclass(std::string_view fullName, const TypeInfo* base,
                                    std::string_view where = {}) const;

    // Registration (used by the builders).
    TypeInfo* Add(std::unique_ptr<TypeInfo> info);
    TypeInfo* FindMutable(std::type_index cppType);

  private:
    TypeRegistry();
    std::vector<std::unique_ptr<TypeInfo>> mOwned;
    std::vector<const TypeInfo*> mOrder;
    std::unordered_map<std::string, const TypeInfo*> mByName;
    std::unordered_map<std::type_index, TypeInfo*> mByCpp;
};

// The registered run-time class of a reflected object, or null.
const TypeInfo* TypeOfObject(const Reflected& r);

}  // namespace tw
