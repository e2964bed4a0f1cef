/*
 * Decodes UTF-8 and recognises colour tags directly in the text, keeping no state between calls.
 * MatchTag judges a single tag at one place and leaves the colour value to ParseColor; StripTags
 * copies whatever MatchTag does not claim. Tags are not paired up here, so a closing tag matches
 * even when nothing was opened.
 */
#include "engine/ui/RichText.h"

namespace tw {

namespace {

struct NamedColor {
    // Must be lower case, because EqualsNoCase folds only its first argument.
    std::string_view name;
    // Red is in the top byte and alpha in the lowest: 0xffa500ff is red 255, green 165, blue 0,
    // opaque.
    uint32_t rgba;
};

// The web colour names interface texts use.
constexpr NamedColor kNames[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},     {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},   {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff},
    {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},     {"grey", 0x808080ff},
    {"gray", 0x808080ff},    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},    {"navy", 0x000080ff},
    {"olive", 0x808000ff},   {"orange", 0xffa500ff},    {"purple", 0x800080ff},
    {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},    {"teal", 0x008080ff},
    {"white", 0xffffffff},   {"yellow", 0xffff00ff},
};

Color FromRgba(uint32_t v) {
    return Color(static_cast<float>((v >> 24) & 0xff) / 255.0f,
                 static_cast<float>((v >> 16) & 0xff) / 255.0f,
                 static_cast<float>((v >> 8) & 0xff) / 255.0f,
                 static_cast<float>(v & 0xff) / 255.0f);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// `b` is lower case; ASCII only, as tag names and colour names are.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i])
            return false;
    }
    return true;
}

}  // namespace

// `i` must be inside the text. It moves on by at least one byte, so a loop over the text ends.
uint32_t RichText::DecodeUtf8(std::string_view s, size_t& i) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would turn negative.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The lead byte's high bits give the number of bytes that follow; -1 marks a byte that cannot
    // start a sequence.
    int extra = (b0 & 0xe0) == 0xc0 ? 1 : (b0 & 0xf0) == 0xe0 ? 2 : (b0 & 0xf8) == 0xf0 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xfffd;
    }
    // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. E2 82 AC starts
    // as 0x2, then becomes 0x82 and 0x20ac.
    uint32_t cp = b0 & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + k);
        // Only the lead byte is skipped, so the byte that broke the sequence is read afresh as a
        // possible start.
        if ((b & 0xc0) != 0x80) {
            ++i;
            return 0xfffd;
        }
        cp = (cp << 6) | (b & 0x3f);
    }
    // Smallest code point allowed for each length. C0 80 decodes to 0, below 0x80, and is refused
    // as overlong; surrogates and values past 0x10ffff are refused too.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        ++i;
        return 0xfffd;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

bool RichText::ParseColor(std::string_view value, Color& out) {
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8)
            return false;
        uint32_t v = 0;
        for (char c : hex) {
            int d = HexDigit(c);
            if (d < 0)
                return false;
            v = (v << 4) | static_cast<uint32_t>(d);
        }
        // Six digits get an opaque alpha: ff8000 becomes ff8000ff.
        if (hex.size() == 6)
            v = (v << 8) | 0xff;
        out = FromRgba(v);
        return true;
    }
    for (const NamedColor& n : kNames) {
        if (EqualsNoCase(value, n.name)) {
            out = FromRgba(n.rgba);
            return true;
        }
    }
    return false;
}

size_t RichText::MatchTag(std::string_view s, size_t i, bool& opening, Color& color) {
    constexpr std::string_view kOpen = "<color=";
    constexpr std::string_view kClose = "</color>";
    std::string_view rest = s.substr(i);
    if (rest.size() >= kClose.size() && EqualsNoCase(rest.substr(0, kClose.size()), kClose)) {
        opening = false;
        return kClose.size();
    }
    if (rest.size() < kOpen.size() || !EqualsNoCase(rest.substr(0, kOpen.size()), kOpen))
        return 0;
    // The first '>' ends the tag, even inside quotes.
    size_t end = rest.find('>', kOpen.size());
    if (end == std::string_view::npos)
        return 0;
    std::string_view value = rest.substr(kOpen.size(), end - kOpen.size());
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!ParseColor(value, color))
        return 0;
    opening = true;
    // For `<color=red>` the '>' is at index 10, so the length is 11.
    return end + 1;
}

std::string RichText::StripTags(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        bool opening = false;
        Color c;
        // Working byte by byte cannot split a character, since '<' never occurs inside a
        // multi-byte UTF-8 sequence.
        size_t n = s[i] == '<' ? MatchTag(s, i, opening, c) : 0;
        if (n > 0) {
            i += n;
        } else {
            out += s[i++];
        }
    }
    return out;
}

}  // namespace tw
