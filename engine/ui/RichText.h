#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace tw {

// The pieces of marked-up interface text: UTF-8 decoding and the colour tags
// `<color=name>`, `<color=#RRGGBB>`, `<color=#RRGGBBAA>` (value optionally quoted) closed by
// `</color>`. Anything else that looks like a tag is ordinary text.
class RichText {
  public:
    // The code point at `i`, advancing `i`; a malformed sequence reads as U+FFFD and
    // advances by one byte.
    static uint32_t DecodeUtf8(std::string_view s, size_t& i);
    // A colour value: a web colour name (case-insensitive) or #RRGGBB[AA].
    static bool ParseColor(std::string_view value, Color& out);
    // At `s[i] == '<'`: the length of a colour tag starting there (0 for none), and for an
    // opening tag its colour.
    static size_t MatchTag(std::string_view s, size_t i, bool& opening, Color& color);
    // The text without its colour tags (what a reader sees).
    static std::string StripTags(std::string_view s);
};

}  // namespace tw
