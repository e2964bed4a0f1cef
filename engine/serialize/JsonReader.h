#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/serialize/JsonValue.h"

namespace tw {

struct JsonDocument;

// Reads a JSON text (RFC 8259, strict) in two passes and no recursion. The first pass checks
// the whole text (syntax, UTF-8, escapes, number range, nesting depth, size) and counts the
// children of every array and object; the second fills a document of exactly that size.
//
// Edge cases read as saved texts always were: a leading UTF-8 byte order mark is skipped; a NUL
// byte outside a text ends the text; a repeated member name keeps its first place and takes the
// last value; an integer keeps its exact value (above the signed 64-bit range it reads as a float
// that still knows its exact value); a float beyond the double range is refused, one below it reads
// as zero.
class JsonReader {
  public:
    static bool Read(std::string_view text, JsonValue& out, std::string* error,
                     const JsonValue::Limits& limits);

  private:
    struct Frame {
        JsonValue* node;
        bool object;
        uint32_t filled;
        JsonValue* items;
        JsonValue::Member* members;
        // For large objects only: where each name already sits.
        std::unique_ptr<std::unordered_map<const std::string*, uint32_t>> index;
    };

    explicit JsonReader(std::string_view text) : mText(text) {}

    // The first pass.
    bool Check(int maxDepth);
    bool CheckString();
    bool CheckEscape();
    bool CheckUtf8();
    bool CheckNumber();
    bool CheckLiteral(std::string_view word);
    bool Fail(std::string_view what);
    bool AtEnd() const { return mPos >= mEnd || mText[mPos] == '\0'; }
    void SkipSpace() {
        while (mPos < mEnd && (mText[mPos] == ' ' || mText[mPos] == '\n' || mText[mPos] == '\t' ||
                               mText[mPos] == '\r'))
            ++mPos;
    }

    // The second pass, over a text the first pass accepted.
    void Build(JsonDocument& doc);
    void ReadValue(JsonValue& into, JsonDocument& doc);
    JsonValue* NextMember(Frame& frame, JsonDocument& doc);
    std::string_view ReadText(std::string& scratch);
    const std::string* Name(std::string_view name, JsonDocument& doc);
    void ReadNumber(JsonValue& into);

    std::string_view mText;
    size_t mPos = 0;
    size_t mEnd = 0;
    size_t mStart = 0;
    std::string mError;

    // From the first pass: the children of each array and object, in the order they open.
    std::vector<uint32_t> mCounts;
    size_t mItemTotal = 0;
    size_t mMemberTotal = 0;
    size_t mTextTotal = 0;

    size_t mCountAt = 0;
    size_t mItemAt = 0;
    size_t mMemberAt = 0;
    size_t mTextAt = 0;
    std::unordered_map<std::string_view, const std::string*> mNames;
    std::string mScratch;
};

}  // namespace tw
