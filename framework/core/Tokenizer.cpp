/*
 * Cuts a source text into tokens with a small state machine, in which the type of the token being
 * built is the state. A NextToken call starts at the shared position mCurrentSourceIndex, takes
 * its type from the first fitting character and moves on until the token ends. The position is
 * left behind that token, so repeated calls walk the text from front to back. Once the source is
 * used up, the result is an Unknown token.
 */
#include "framework/core/Tokenizer.h"

#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/core/CharExtension.h"

namespace Skerrow {

namespace {
bool IsIdentifierStart(char c) {
    return CharExtension::IsAlpha(c) || c == '_';
}
bool IsIdentifierPart(char c) {
    return IsIdentifierStart(c) || CharExtension::IsDigit(c);
}
}  // namespace

Tokenizer::Tokenizer(std::string rSourceText, bool bAllowComment)
    : mSourceText(std::move(rSourceText)), mAllowComment(bAllowComment) {
    // Token positions are ints.
    if (mSourceText.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        // The size is reported before clear() resets it. With an empty source no position is
        // valid, so NextToken returns Unknown tokens.
        tw::Log::Error(
            tw::Format("Tokenizer: source of {0} bytes is too long", mSourceText.size()));
        mSourceText.clear();
    }
}

void Tokenizer::ApplySymbol(Token& rToken) const {
    rToken.Type = TokenType::Symbol;
    rToken.StartIndex = mCurrentSourceIndex;
    rToken.EndIndex = mCurrentSourceIndex;
}

Token Tokenizer::NextToken() {
    Token token;
    token.SourceText = mSourceText;
    // Presetting the end to the last byte covers tokens that the end of the source cuts off, such
    // as a final "12" or an unclosed string.
    token.EndIndex = static_cast<int>(mSourceText.size()) - 1;

    while (IsValid()) {
        const char c = CurrentChar();
        switch (token.Type) {
            case TokenType::Unknown:
                // Tested before the symbols because "/" is one of them; when comments are not
                // allowed, each slash comes out as a Symbol.
                if (mAllowComment && c == '/' && (NextChar() == '/' || NextChar() == '*')) {
                    token.Type =
                        NextChar() == '/' ? TokenType::LineComment : TokenType::RangeComment;
                    token.StartIndex = mCurrentSourceIndex;
                    // Steps over both opening characters, so the star that opens a range comment
                    // cannot also count as the start of its closing pair.
                    mCurrentSourceIndex += 2;
                    continue;
                }
                // The point is a symbol too, so ".5" has to be caught first to become one Number.
                if (c == '.' && CharExtension::IsDigit(NextChar())) {
                    token.Type = TokenType::Number;
                    token.StartIndex = mCurrentSourceIndex;
                } else if (IsSymbolChar(c)) {
                    ApplySymbol(token);
                    ++mCurrentSourceIndex;
                    return token;
                } else if (c == '"' && CanNext()) {
                    token.Type = TokenType::String;
                    // The text begins after the quote: an empty literal at position 0 gives
                    // StartIndex 1 and EndIndex 0.
                    token.StartIndex = mCurrentSourceIndex + 1;
                } else if (CharExtension::IsDigit(c)) {
                    token.Type = TokenType::Integer;
                    token.StartIndex = mCurrentSourceIndex;
                } else if (IsIdentifierStart(c)) {
                    token.Type = TokenType::Identifie;
                    token.StartIndex = mCurrentSourceIndex;
                }
                // A character that fits no branch, such as a space, is skipped while the type
                // stays Unknown.
                break;
            case TokenType::Integer:
                if (c == '.' && CharExtension::IsDigit(NextChar())) {
                    token.Type = TokenType::Number;
                } else if (!CharExtension::IsDigit(c)) {
                    // The position stays on the character that ended the number, so the next call
                    // reads it: "12+" gives an Integer from 0 to 1, then a Symbol.
                    token.EndIndex = mCurrentSourceIndex - 1;
                    return token;
                }
                break;
            case TokenType::Number:
                // A second point ends the number: "1.2.3" gives "1.2", then ".3".
                if (!CharExtension::IsDigit(c)) {
                    token.EndIndex = mCurrentSourceIndex - 1;
                    return token;
                }
                break;
            case TokenType::String:
                if (c == '"') {
                    token.EndIndex = mCurrentSourceIndex - 1;
                    ++mCurrentSourceIndex;
                    return token;
                }
                break;
            case TokenType::Identifie:
                if (!IsIdentifierPart(c)) {
                    token.EndIndex = mCurrentSourceIndex - 1;
                    return token;
                }
                break;
            case TokenType::LineComment:
                if (c == '\n') {
                    token.EndIndex = mCurrentSourceIndex - 1;
                    ++mCurrentSourceIndex;
                    return token;
                }
                break;
            case TokenType::RangeComment:
                if (c == '*' && NextChar() == '/') {
                    // The token keeps its opening pair but not the closing one, though the
                    // position moves past both.
                    token.EndIndex = mCurrentSourceIndex - 1;
                    mCurrentSourceIndex += 2;
                    return token;
                }
                break;
            case TokenType::Symbol:
                break;
        }
        ++mCurrentSourceIndex;
    }
    return token;
}

Token Tokenizer::NextTokenAndSkipComment() {
    for (;;) {
        Token token = NextToken();
        if (token.Type != TokenType::LineComment && token.Type != TokenType::RangeComment) {
            return token;
        }
    }
}

}  // namespace Skerrow
