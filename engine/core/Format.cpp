#include "engine/core/Format.h"

#include <cmath>

namespace tw {

namespace {
template <class F>
std::string FloatText(F f) {
    if (std::isnan(f))
        return "NaN";
    if (std::isinf(f))
        return f > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), f);
    return std::string(buf, res.ptr);
}
}  // namespace

std::string ToText(float f) {
    return FloatText(f);
}
std::string ToText(double d) {
    return FloatText(d);
}

std::string ToDisplayText(float f) {
    if (!std::isfinite(f))
        return FloatText(f);
    // A negative zero shows as the zero it reads as.
    if (f == 0.0f)
        return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), f, std::chars_format::general, 7);
    std::string text(buf, res.ptr);
    for (char& c : text) {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

std::string ToFixedText(float f, int decimals) {
    if (!std::isfinite(f))
        return FloatText(f);
    decimals = decimals < 0 ? 0 : decimals > 20 ? 20 : decimals;
    // The float's exact value, correctly rounded (ties to even) to the digits asked for.
    char buf[128];
    auto res = std::to_chars(buf, buf + sizeof(buf), f, std::chars_format::fixed, decimals);
    std::string text(buf, res.ptr);
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

namespace detail {
std::string FormatPositional(std::string_view format, const std::string* args, size_t count) {
    std::string out;
    out.reserve(format.size() + 16);
    // The first '}' after the current position; every '{' before it shares it, so the text
    // is searched once in all.
    size_t close = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{') {
            if (close != std::string_view::npos && close <= i)
                close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                // "{0:X}"-style format suffixes are ignored here; callers format such values.
                // Only the digits are read, so a long run of '{' costs nothing per brace.
                const char* first = format.data() + i + 1;
                const char* last = format.data() + close;
                size_t index = 0;
                auto res = std::from_chars(first, last, index);
                // A placeholder without an argument stays as written, so the gap shows.
                if (res.ec == std::errc() && (res.ptr == last || *res.ptr == ':') &&
                    index < count) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}
}  // namespace detail

}  // namespace tw
