#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reflect/Attribute.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

namespace Skerrow {

// Edits a field with a list of choices: those a member supplies, or a fixed table of 1 to
// 5 (label, value) pairs given in order, whose values are all integers, all texts, all
// classes or all floats.
class DropdownAttribute : public tw::Attribute {
  private:
    // Declared first: the constructor's constraint uses them.
    enum Kind { kNone, kText, kInteger, kClass, kFloat };

    template <class T>
    static constexpr Kind KindOf() {
        if constexpr (std::is_same_v<T, bool>) {
            return kNone;
        } else if constexpr (std::is_integral_v<T>) {
            return kInteger;
        } else if constexpr (std::is_floating_point_v<T>) {
            return kFloat;
        } else if constexpr (std::is_convertible_v<T, const tw::TypeInfo*> &&
                             !std::is_same_v<T, std::nullptr_t>) {
            return kClass;
        } else if constexpr (std::is_convertible_v<T, std::string_view>) {
            return kText;
        } else {
            return kNone;
        }
    }

    template <class... A>
    static constexpr bool ValidPairs() {
        constexpr size_t n = sizeof...(A);
        if constexpr (n < 2 || n > 10 || n % 2 != 0) {
            return false;
        } else {
            constexpr Kind kinds[] = {KindOf<A>()...};
            for (size_t i = 0; i < n; i += 2) {
                if (kinds[i] != kText)
                    return false;
                if (kinds[i + 1] == kNone || kinds[i + 1] != kinds[1])
                    return false;
            }
            return true;
        }
    }

  public:
    explicit DropdownAttribute(std::string rMappingValueName)
        : MappingValueName(std::move(rMappingValueName)) {}

    template <class... A>
    requires(ValidPairs<std::decay_t<A>...>()) explicit DropdownAttribute(const A&... rPairs) {
        const tw::Value flat[] = {ToValue(rPairs)...};
        for (size_t i = 0; i + 1 < sizeof...(A); i += 2)
            MappingValues.emplace_back(flat[i].AsString(), flat[i + 1]);
    }

    // The member that supplies the choices, or empty.
    std::string MappingValueName;
    // Label and value, in the order given.
    std::vector<std::pair<std::string, tw::Value>> MappingValues;
    bool PreviewValue = false;

  private:
    template <class T>
    static tw::Value ToValue(const T& rValue) {
        constexpr Kind kind = KindOf<std::decay_t<T>>();
        if constexpr (kind == kInteger) {
            return tw::Value(static_cast<int64_t>(rValue));
        } else if constexpr (kind == kFloat) {
            return tw::Value(static_cast<double>(rValue));
        } else if constexpr (kind == kClass) {
            return tw::Value(static_cast<const tw::TypeInfo*>(rValue));
        } else {
            return tw::Value(std::string(std::string_view(rValue)));
        }
    }
};

}  // namespace Skerrow
