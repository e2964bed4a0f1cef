#pragma once

namespace Skerrow {

// ASCII classes only: a byte of a multi-byte UTF-8 character is neither.
class CharExtension {
  public:
    static constexpr bool IsAlpha(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    static constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
};

}  // namespace Skerrow
