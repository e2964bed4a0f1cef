/*
 * Builds a node tree by recursive descent over a token stream. Each value is chosen by its first
 * token: a brace or bracket starts a nested container, a minus may start a negative number, and
 * other non-symbol tokens become scalars. A null result means that no value stood there, and the
 * containers then skip that place. The reader shares the caller's tokenizer and stops behind the
 * first value, so what follows it stays unread.
 */
#include "framework/core/Json.h"

#include <string>

#include "engine/core/Format.h"
#include "framework/core/JsonArray.h"
#include "framework/core/JsonClass.h"
#include "framework/core/JsonData.h"
#include "framework/core/JsonException.h"

namespace Skerrow {

namespace {

bool IsNameToken(const Token& t) {
    return t.Type == TokenType::Integer || t.Type == TokenType::Number ||
           t.Type == TokenType::String || t.Type == TokenType::Identifie;
}

// What the tokenizer hands out once the text is used up.
bool IsEnd(const Token& t) {
    return t.Type == TokenType::Unknown;
}

class Reader {
  public:
    explicit Reader(Tokenizer& tokenizer) : mTokenizer(tokenizer) {}

    std::unique_ptr<JsonNode> Value(int depth) { return ValueFrom(Next(), depth); }

  private:
    Token Next() { return mTokenizer.NextTokenAndSkipComment(); }

    // Takes a token already read, because an array must first test it for the closing bracket.
    std::unique_ptr<JsonNode> ValueFrom(const Token& t, int depth) {
        if (t.IsSymbol('{'))
            return Object(depth + 1);
        if (t.IsSymbol('['))
            return Array(depth + 1);
        if (t.IsSymbol('-'))
            return Negative();
        if (t.Type == TokenType::Symbol)
            return nullptr;
        return std::make_unique<JsonData>(std::string(t.Text()));
    }

    // The tokenizer keeps "-" apart and skips what lies between tokens, so a number token
    // behind it, white space or comments between or not, is one negative value. Anything
    // else is left for the caller to read, and the minus alone is no value.
    std::unique_ptr<JsonNode> Negative() {
        const int start = mTokenizer.Position();
        Token t = Next();
        if (t.Type == TokenType::Integer || t.Type == TokenType::Number)
            return std::make_unique<JsonData>("-" + std::string(t.Text()));
        // Steps back so the caller sees the token again: in "[-]" the bracket read here must still
        // close the array.
        while (mTokenizer.Position() > start)
            mTokenizer.Prev();
        return nullptr;
    }

    // The outermost container has depth 1, so 256 nested ones pass and the next raises.
    void CheckDepth(int depth) const {
        if (depth > Json::MaxDepth) {
            throw JsonException(tw::Format("Json.Parse => nesting deeper than {0} at {1}",
                                           Json::MaxDepth, mTokenizer.Position()));
        }
    }

    std::unique_ptr<JsonNode> Object(int depth) {
        CheckDepth(depth);
        auto node = std::make_unique<JsonClass>();
        Token t = Next();
        while (!t.IsSymbol('}')) {
            // At the end of the text each round gives an empty name and an empty scalar. The
            // second round repeats that name, and the exception from Add ends the loop.
            std::string name = IsNameToken(t) ? std::string(t.Text()) : std::string();
            Next();  // the colon
            if (auto value = Value(depth))
                node->Add(name, std::move(value));
            t = Next();
            if (t.IsSymbol(','))
                t = Next();
        }
        return node;
    }

    std::unique_ptr<JsonNode> Array(int depth) {
        CheckDepth(depth);
        auto node = std::make_unique<JsonArray>();
        Token t = Next();
        while (!t.IsSymbol(']')) {
            // The end token would otherwise become an empty scalar on each round, and the loop
            // would not stop.
            if (IsEnd(t)) {
                throw JsonException("Json.Parse => array not closed at the end of the text");
            }
            // A symbol gives no node, so "[1,,2]" holds two elements.
            if (auto value = ValueFrom(t, depth))
                node->Add(std::move(value));
            t = Next();
            if (t.IsSymbol(','))
                t = Next();
        }
        return node;
    }

    Tokenizer& mTokenizer;
};

}  // namespace

std::unique_ptr<JsonNode> Json::Parse(std::string_view text) {
    Tokenizer tokenizer{std::string(text), true};
    return Parse(tokenizer);
}

std::unique_ptr<JsonNode> Json::Parse(Tokenizer& rTokenizer) {
    return Reader(rTokenizer).Value(0);
}

}  // namespace Skerrow
