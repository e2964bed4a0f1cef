#pragma once

#include <string>
#include <string_view>

#include "framework/core/Token.h"

namespace Skerrow {

// A general text tokenizer: numbers, strings without escape sequences, identifiers,
// one-character symbols and, when allowed, line and range comments. Positions are byte
// positions in the UTF-8 source. Tokens view the source, so the tokenizer does not move.
class Tokenizer {
  public:
    // The 30 symbol characters; the double quote and "_" are not among them.
    static constexpr std::string_view SymbolText = "`~!@#$%^&*()-+=[]{}\\|;:'<>,./?";

    Tokenizer(std::string rSourceText, bool bAllowComment);
    Tokenizer(const Tokenizer&) = delete;
    Tokenizer& operator=(const Tokenizer&) = delete;

    Token NextToken();
    Token NextTokenAndSkipComment();

    void Restart() { mCurrentSourceIndex = 0; }
    bool IsValid() const { return Inside(mCurrentSourceIndex); }
    bool CanNext() const { return Inside(mCurrentSourceIndex + 1); }
    void Next() {
        if (IsValid())
            ++mCurrentSourceIndex;
    }
    void Prev() {
        if (mCurrentSourceIndex > 0)
            --mCurrentSourceIndex;
    }
    // 0 outside the source.
    char CurrentChar() const { return CharAt(mCurrentSourceIndex); }
    char NextChar() const { return CharAt(mCurrentSourceIndex + 1); }
    char PrevChar() const { return CharAt(mCurrentSourceIndex - 1); }

    // Makes rToken a one-character Symbol at the position.
    void ApplySymbol(Token& rToken) const;

    const std::string& SourceText() const { return mSourceText; }
    int Position() const { return mCurrentSourceIndex; }

  private:
    bool Inside(int index) const {
        return index >= 0 && static_cast<size_t>(index) < mSourceText.size();
    }
    char CharAt(int index) const { return Inside(index) ? mSourceText[index] : '\0'; }
    bool IsSymbolChar(char c) const { return c != '\0' && mSymbolText.find(c) != mSymbolText.npos; }

    std::string mSourceText;
    bool mAllowComment;
    int mCurrentSourceIndex = 0;
    std::string_view mSymbolText = SymbolText;
};

}  // namespace Skerrow
