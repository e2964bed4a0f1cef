/*
 * Finds reply headers by a linear scan that ignores ASCII case; the view handed back points into
 * the response's own strings, so it lasts only while `headers` is unchanged.
 */
#include "engine/net/HttpResponse.h"

#include <cctype>

namespace tw {

namespace {
bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters: tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}
}  // namespace

std::string_view HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameNoCase(key, name))
            return value;
    }
    return {};
}

}  // namespace tw
