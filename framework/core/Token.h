#pragma once

#include <string_view>

namespace Skerrow {

enum class TokenType {
    Unknown = 0,
    Integer = 1,
    Number = 2,
    String = 3,
    Symbol = 4,
    Identifie = 5,
    LineComment = 6,
    RangeComment = 7,
};

// A span of the tokenizer's source, by inclusive byte positions. The source is viewed,
// not copied: a token is read while its tokenizer lives.
class Token {
  public:
    static constexpr int InvalidIndex = -1;

    TokenType Type = TokenType::Unknown;
    int StartIndex = InvalidIndex;
    int EndIndex = InvalidIndex;
    std::string_view SourceText;

    // The source is not empty and both positions lie inside it.
    bool Valid() const;
    // From StartIndex to EndIndex inclusive; empty when not valid.
    std::string_view Text() const;

    bool IsSymbol(char c) const;
};

}  // namespace Skerrow
