/*
 * Checks a token's inclusive byte span against the source it views and cuts the text out of it;
 * IsSymbol relies on Text, so an invalid token matches no symbol.
 */
#include "framework/core/Token.h"

namespace Skerrow {

namespace {
bool Inside(int index, std::string_view text) {
    return index >= 0 && static_cast<size_t>(index) < text.size();
}
}  // namespace

bool Token::Valid() const {
    return !SourceText.empty() && Inside(StartIndex, SourceText) && Inside(EndIndex, SourceText);
}

std::string_view Token::Text() const {
    // An empty string literal ends one before it starts.
    if (!Valid() || EndIndex < StartIndex)
        return {};
    // Both ends are inclusive, hence the + 1: positions 2 to 4 give three bytes.
    return SourceText.substr(static_cast<size_t>(StartIndex),
                             static_cast<size_t>(EndIndex - StartIndex + 1));
}

bool Token::IsSymbol(char c) const {
    return Type == TokenType::Symbol && Text().size() == 1 && Text()[0] == c;
}

}  // namespace Skerrow
