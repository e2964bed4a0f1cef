#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Tidewend::Content {

// Classes the content names that later work builds. While a class is missing from the type
// registry it is reported as pending instead of failing; once it is registered the check
// holds it to the same rules as every other class, so this list only ever shrinks.
struct PendingClass {
    std::string_view FullName;
    std::string_view BuiltBy;
};

// Empty while every class the content names is built.
inline constexpr std::array<PendingClass, 0> kPendingClasses{};

// Where a pending class is built, or null when it is not on the list.
const PendingClass* FindPendingClass(std::string_view rFullName);

// Sources of items that later work authors: island objects. They make items "pending",
// never reachable. Monster loot and chest loot are not listed here: they follow from the
// item table's drop types.
struct PendingSource {
    std::string_view Name;
    std::string_view BuiltBy;
    std::vector<int32_t> Items;  // the first item of a tree or rock is what felling and
                                 // mining count
};

const std::vector<PendingSource>& PendingSources();

// What felled trees and broken rocks give first: the ids the felling and mining tasks count.
inline constexpr int32_t kTreeFirstLoot = 10001;
inline constexpr int32_t kRockFirstLoot = 10003;

}  // namespace Game::Tidewend::Content
