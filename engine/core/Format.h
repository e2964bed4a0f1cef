#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace tw {

// Text of a value as the game's messages show it: floats in their shortest
// round-trip form (0.1f is "0.1"), booleans as "True"/"False".
inline std::string ToText(const std::string& s) {
    return s;
}
inline std::string ToText(std::string_view s) {
    return std::string(s);
}
inline std::string ToText(const char* s) {
    return s ? std::string(s) : std::string();
}
inline std::string ToText(bool b) {
    return b ? "True" : "False";
}
std::string ToText(float f);
std::string ToText(double d);
// A float as displays show it (tooltips, info lines): at most 7 significant digits with
// trailing zeros dropped, so 3 x 0.3f reads "0.9"; large and tiny values as "1.234568E+07".
// Saved texts keep the exact form of ToText.
std::string ToDisplayText(float f);
// A float with exactly `decimals` digits after the point ("F2"), rounded on the float's exact
// binary value, an exact half to even: 0.125f gives "0.12", 0.375f "0.38", 1.005f (just
// below 1.005) "1.00". A result of zero shows no minus sign. Decimals are clamped to 0..20.
std::string ToFixedText(float f, int decimals);
// A float to be shown with fixed decimals by Format: Format("{0}", Fixed(fps, 2)).
struct Fixed {
    float value;
    int decimals;
    Fixed(float v, int d) : value(v), decimals(d) {}
};
inline std::string ToText(Fixed f) {
    return ToFixedText(f.value, f.decimals);
}
template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)std::string ToText(T v) {
    return std::to_string(v);
}
template <class T>
requires std::is_enum_v<T> std::string ToText(T v) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(v));
}

namespace detail {
std::string FormatPositional(std::string_view format, const std::string* args, size_t count);
}

// Replaces "{0}", "{1}"... with the arguments; the one formatter for the game's texts.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return detail::FormatPositional(format, nullptr, 0);
    } else {
        const std::string texts[] = {ToText(args)...};
        return detail::FormatPositional(format, texts, sizeof...(Args));
    }
}

}  // namespace tw
