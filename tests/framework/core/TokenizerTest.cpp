/*
 * Checks how the tokenizer splits text into tokens and how its cursor moves. Most splitting rules
 * sit in one table, whose sources are run through All and compared with the expected kinds and
 * texts. The remaining tests look at what the table cannot show: token positions, behaviour at
 * both ends of the text, and skipping comments.
 */
#include "framework/core/Tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Skerrow {
namespace {

// Holds its own copy of the text, so results can be compared after the tokenizer in All is gone.
struct Tok {
    TokenType type;
    std::string text;
    bool operator==(const Tok&) const = default;
};

// Lets a failed comparison print the tokens readably, with the kind as its number, such as 2:'x'
// for a kind whose value is 2.
std::ostream& operator<<(std::ostream& os, const Tok& t) {
    return os << static_cast<int>(t.type) << ":'" << t.text << "'";
}

// Collects tokens until an invalid one comes or the cursor has passed the end. Trailing blanks are
// why both checks are needed: the cursor is still inside the text, but no token is left.
std::vector<Tok> All(const std::string& source, bool comments) {
    Tokenizer tk(source, comments);
    std::vector<Tok> out;
    for (;;) {
        Token t = tk.NextToken();
        if (!t.Valid())
            break;
        out.push_back({t.Type, std::string(t.Text())});
        if (!tk.IsValid())
            break;
    }
    return out;
}

using T = TokenType;

TEST(TokenizerTest, SymbolTextHasTheThirtySymbolsInOrder) {
    EXPECT_EQ(30u, Tokenizer::SymbolText.size());
    EXPECT_EQ("`~!@#$%^&*()-+=[]{}\\|;:'<>,./?", Tokenizer::SymbolText);
    // Quotes and underscores are not symbols: the first opens a string, the second can begin an
    // identifier.
    EXPECT_EQ(std::string_view::npos, Tokenizer::SymbolText.find('"'));
    EXPECT_EQ(std::string_view::npos, Tokenizer::SymbolText.find('_'));
}

TEST(TokenizerTest, TokenTable) {
    struct Case {
        std::string source;
        bool comments;
        std::vector<Tok> tokens;
    };
    // A dot belongs to a number only when a digit follows, and only once: "1.2.3" gives 1.2 and
    // .3, while "1." gives 1 and a symbol. A minus is always its own symbol. String tokens lose
    // their quotes, and range comments keep the opening mark but lose the closing one. With
    // comments off, each slash is a plain symbol.
    const Case cases[] = {
        {"42", false, {{T::Integer, "42"}}},
        {"1.5 .5", false, {{T::Number, "1.5"}, {T::Number, ".5"}}},
        {"-1", false, {{T::Symbol, "-"}, {T::Integer, "1"}}},
        {"1.", false, {{T::Integer, "1"}, {T::Symbol, "."}}},
        {"1.2.3", false, {{T::Number, "1.2"}, {T::Number, ".3"}}},
        {"a_1 _b", false, {{T::Identifie, "a_1"}, {T::Identifie, "_b"}}},
        {"9ab", false, {{T::Integer, "9"}, {T::Identifie, "ab"}}},
        {"\"two words\"", false, {{T::String, "two words"}}},
        {"\"\"", false, {{T::String, ""}}},
        {"\"a\\\"b\"", false, {{T::String, "a\\"}, {T::Identifie, "b"}}},  // no escapes
        {"\"中文 字\"", false, {{T::String, "中文 字"}}},
        {"\"open", false, {{T::String, "open"}}},  // runs to the end of the text
        {"{a:[1,2]}",
         false,
         {{T::Symbol, "{"},
          {T::Identifie, "a"},
          {T::Symbol, ":"},
          {T::Symbol, "["},
          {T::Integer, "1"},
          {T::Symbol, ","},
          {T::Integer, "2"},
          {T::Symbol, "]"},
          {T::Symbol, "}"}}},
        {"// note\nx", true, {{T::LineComment, "// note"}, {T::Identifie, "x"}}},
        {"/* a\n b */y", true, {{T::RangeComment, "/* a\n b "}, {T::Identifie, "y"}}},
        {"/* open", true, {{T::RangeComment, "/* open"}}},
        {"// x", true, {{T::LineComment, "// x"}}},
        {"//x", false, {{T::Symbol, "/"}, {T::Symbol, "/"}, {T::Identifie, "x"}}},
        {"a/", true, {{T::Identifie, "a"}, {T::Symbol, "/"}}},
        {"  \t\n ", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.tokens, All(c.source, c.comments)) << c.source;
    }
}

TEST(TokenizerTest, PositionsAndTheEndOfTheText) {
    // The indexes are a=0, b=1, blank=2, 1=3 and 2=4. EndIndex is inclusive, so a token's length
    // is EndIndex - StartIndex + 1.
    Tokenizer tk("ab 12", false);
    Token first = tk.NextToken();
    EXPECT_EQ(0, first.StartIndex);
    EXPECT_EQ(1, first.EndIndex);
    EXPECT_EQ(' ', tk.CurrentChar());  // the position stays on the character that ended it
    Token second = tk.NextToken();
    EXPECT_EQ(3, second.StartIndex);
    EXPECT_EQ(4, second.EndIndex);  // ran to the last character
    EXPECT_FALSE(tk.IsValid());

    Token end = tk.NextToken();
    EXPECT_EQ(TokenType::Unknown, end.Type);
    EXPECT_EQ(Token::InvalidIndex, end.StartIndex);
    EXPECT_FALSE(end.Valid());
    EXPECT_EQ("", end.Text());

    tk.Restart();
    EXPECT_EQ("ab", tk.NextToken().Text());

    Token fresh;
    EXPECT_EQ(-1, fresh.StartIndex);
    EXPECT_EQ(-1, fresh.EndIndex);
    EXPECT_FALSE(fresh.Valid());
}

TEST(TokenizerTest, CursorMoves) {
    Tokenizer tk("xy", false);
    EXPECT_EQ('x', tk.CurrentChar());
    EXPECT_EQ('y', tk.NextChar());
    // There is nothing before index 0, so the result is a null character rather than a read
    // outside the text.
    EXPECT_EQ('\0', tk.PrevChar());
    EXPECT_TRUE(tk.CanNext());
    tk.Prev();  // stays at 0
    EXPECT_EQ('x', tk.CurrentChar());
    tk.Next();
    EXPECT_FALSE(tk.CanNext());
    EXPECT_EQ('x', tk.PrevChar());
    tk.Next();
    EXPECT_FALSE(tk.IsValid());
    EXPECT_EQ('\0', tk.CurrentChar());
    // The cursor is already at 2, one past the end, and must stay there. If it went to 3, the
    // single Prev below would reach 2 and not the 'y' at 1.
    tk.Next();  // no further than one past the end
    tk.Prev();
    EXPECT_EQ('y', tk.CurrentChar());

    Token t;
    // Makes a one-character token at the cursor, which stands at index 1, so both ends are 1.
    tk.ApplySymbol(t);
    EXPECT_EQ(TokenType::Symbol, t.Type);
    EXPECT_EQ(1, t.StartIndex);
    EXPECT_EQ(1, t.EndIndex);
}

TEST(TokenizerTest, SkipCommentsReturnsTheNextRealToken) {
    // Three comments, one of them empty, stand before the 7 and one after it. The second call
    // finds only that last comment and so returns an invalid token.
    Tokenizer tk("// a\n/* b */ /**/ 7 // tail", true);
    Token t = tk.NextTokenAndSkipComment();
    EXPECT_EQ(TokenType::Integer, t.Type);
    EXPECT_EQ("7", t.Text());
    EXPECT_FALSE(tk.NextTokenAndSkipComment().Valid());
}

}  // namespace
}  // namespace Skerrow
