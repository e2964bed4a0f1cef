/*
 * Parses JSON text into a JsonDocument in two passes. Check walks the text, refuses what is
 * ill-formed, and counts the children of each container and the totals of items, members and
 * string values. Read then allocates storage of those sizes, and Build walks the same text again
 * to fill it, taking the counts in the order Check stored them. Build and its helpers rely on the
 * text having been accepted, so they must run only after Check, and a change to the grammar has to
 * be made in both passes.
 */
#include "engine/serialize/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/Format.h"
#include "engine/serialize/JsonDocument.h"

namespace tw {

namespace {

// Objects with more members than this find repeated names through a hash index.
constexpr uint32_t kIndexFrom = 16;
// A number whose integer digits plus exponent stay at or below this cannot exceed a double.
constexpr long kSafeMagnitude = 308;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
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

// The four hex digits at text[at...], or -1.
int Hex4(std::string_view text, size_t at) {
    if (at + 4 > text.size())
        return -1;
    int v = 0;
    for (size_t i = 0; i < 4; ++i) {
        int d = HexDigit(text[at + i]);
        if (d < 0)
            return -1;
        // For "00e9" v runs 0, 0, 14, 233.
        v = v * 16 + d;
    }
    return v;
}

// Writes one code point in one to four bytes: the lead byte takes the top bits and each following
// byte six more. U+20AC becomes E2 82 AC. Surrogates are not tested here; ReadText joins a pair
// before it calls this.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

// `out` is assigned only at the end, so a failure leaves it as it was; `error` may be null. Names
// and strings are copied into the document, so the result does not need `text` afterwards.
bool JsonReader::Read(std::string_view text, JsonValue& out, std::string* error,
                      const JsonValue::Limits& limits) {
    if (text.size() > limits.maxBytes) {
        if (error) {
            *error = Format("the text is {0} bytes, above the limit of {1} bytes", text.size(),
                            limits.maxBytes);
        }
        return false;
    }
    JsonReader reader(text);
    reader.mEnd = text.size();
    if (!reader.Check(limits.maxDepth)) {
        if (error)
            *error = std::move(reader.mError);
        return false;
    }
    auto doc = std::make_unique<JsonDocument>();
    // A count of zero leaves the pool null, and Build then adds no more than a zero offset to that
    // pointer.
    if (reader.mItemTotal > 0)
        doc->items = JsonDocument::MakePool<JsonValue>(reader.mItemTotal);
    if (reader.mMemberTotal > 0)
        doc->members = JsonDocument::MakePool<JsonValue::Member>(reader.mMemberTotal);
    if (reader.mTextTotal > 0)
        doc->texts = std::make_unique<std::string[]>(reader.mTextTotal);
    reader.Build(*doc);

    JsonValue result;
    // A lone number, true, false or null holds its own value, so it is moved out and the document
    // is freed on return. A string, array or object points into the document, so the result takes
    // the document over and copies the root's type.
    if (doc->root.mStorage == JsonValue::Storage::Inline) {
        result = std::move(doc->root);
    } else {
        result.mType = doc->root.mType;
        result.mStorage = JsonValue::Storage::Document;
        result.mData.document = doc.release();
    }
    out = std::move(result);
    return true;
}

bool JsonReader::Fail(std::string_view what) {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < mPos && i < mText.size(); ++i) {
        if (mText[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    mError = Format("line {0}, column {1}: {2}", line, column, what);
    return false;
}

// Keeps the open containers in a vector instead of recursing, so deep nesting does not use up the
// call stack. On success the counts are ready for Build, and mStart is past any byte order mark.
bool JsonReader::Check(int maxDepth) {
    if (!mText.empty() && mText[0] == '\xEF') {
        if (mText.size() < 3 || mText[1] != '\xBB' || mText[2] != '\xBF')
            return Fail("a byte order mark must be EF BB BF");
        mStart = 3;
    }
    mPos = mStart;
    // `count` is an index into mCounts, not a pointer, because mCounts can move as it grows while
    // this level is open.
    struct Level {
        bool object;
        size_t count;
    };
    std::vector<Level> open;
    // Counts one more child of the innermost array or object; a member's name comes first.
    auto child = [&]() {
        if (open.back().object) {
            SkipSpace();
            if (AtEnd() || mText[mPos] != '"')
                return Fail("expected a member name in quotes");
            if (!CheckString())
                return false;
            SkipSpace();
            if (AtEnd() || mText[mPos] != ':')
                return Fail("expected ':' after a member name");
            ++mPos;
            ++mMemberTotal;
        } else {
            ++mItemTotal;
        }
        ++mCounts[open.back().count];
        return true;
    };

    // Two states alternate: either a value must start here, or one has just ended and a comma, a
    // closing bracket or the end of the text must follow. "[1,]" fails because the comma asks for
    // a value and ']' starts none.
    bool wantValue = true;
    for (;;) {
        if (wantValue) {
            SkipSpace();
            if (AtEnd())
                return Fail("expected a value, found the end of the text");
            char c = mText[mPos];
            if (c == '{' || c == '[') {
                // Counts containers only: with a limit of 2, "[[1]]" passes, and a third '['
                // inside it fails because two are already open.
                if (static_cast<int>(open.size()) >= maxDepth)
                    return Fail(Format("arrays and objects nested deeper than {0}", maxDepth));
                const bool object = c == '{';
                // Counts are stored in the order the containers open, which is the order Build
                // meets them. [[1,2,3],4] stores 2, 3 and totals five items. An empty container
                // keeps its entry of 0; without it each later count would go to the wrong
                // container.
                open.push_back({object, mCounts.size()});
                mCounts.push_back(0);
                ++mPos;
                SkipSpace();
                // Must be tested before child() runs, since child() counts a child at once and, in
                // an object, demands a name.
                if (!AtEnd() && mText[mPos] == (object ? '}' : ']')) {
                    ++mPos;
                    open.pop_back();
                    wantValue = false;
                    continue;
                }
                if (!child())
                    return false;
                continue;
            }
            bool ok;
            if (c == '"') {
                ok = CheckString();
                // Counts string values only. Member names go through child() and are kept in the
                // document's list of names.
                ++mTextTotal;
            } else if (c == 't') {
                ok = CheckLiteral("true");
            } else if (c == 'f') {
                ok = CheckLiteral("false");
            } else if (c == 'n') {
                ok = CheckLiteral("null");
            } else if (c == '-' || IsDigit(c)) {
                ok = CheckNumber();
            } else {
                ok = Fail("expected a value");
            }
            if (!ok)
                return false;
            wantValue = false;
            continue;
        }
        SkipSpace();
        if (open.empty()) {
            if (!AtEnd())
                return Fail("unexpected text after the value");
            return true;
        }
        const bool object = open.back().object;
        if (AtEnd())
            return Fail(object ? "the text ends inside an object"
                               : "the text ends inside an array");
        char c = mText[mPos];
        if (c == ',') {
            ++mPos;
            if (!child())
                return false;
            wantValue = true;
        } else if (c == (object ? '}' : ']')) {
            ++mPos;
            // wantValue stays false, because the closed container is itself a finished value of
            // the one around it.
            open.pop_back();
        } else {
            return Fail(object ? "expected ',' or '}'" : "expected ',' or ']'");
        }
    }
}

// Near the end of the text substr gives a shorter view, so a cut-off "tru" simply compares
// unequal. The x of "truex" is refused by the caller's next step.
bool JsonReader::CheckLiteral(std::string_view word) {
    if (mText.substr(mPos, word.size()) != word)
        return Fail("expected a value");
    mPos += word.size();
    return true;
}

// Goes from the opening quote to just past the closing one. Escapes and multi-byte characters are
// passed as units, so the quote in \" does not end the text.
bool JsonReader::CheckString() {
    ++mPos;
    for (;;) {
        if (mPos >= mEnd)
            return Fail("a text is not closed");
        // Where char is signed, a byte from 0x80 up would be negative and count as a control
        // character without this cast.
        const auto c = static_cast<unsigned char>(mText[mPos]);
        if (c == '"') {
            ++mPos;
            return true;
        }
        if (c == '\\') {
            if (!CheckEscape())
                return false;
        } else if (c < 0x20) {
            return Fail(
                Format("control character {0} in a text must be escaped", static_cast<int>(c)));
        } else if (c >= 0x80) {
            if (!CheckUtf8())
                return false;
        } else {
            ++mPos;
        }
    }
}

bool JsonReader::CheckEscape() {
    // Errors point at the backslash.
    const size_t at = mPos;
    if (at + 1 >= mEnd)
        return Fail("a text is not closed");
    const char e = mText[at + 1];
    if (e != 'u') {
        if (e != '"' && e != '\\' && e != '/' && e != 'b' && e != 'f' && e != 'n' && e != 'r' &&
            e != 't') {
            return Fail("unknown escape in a text");
        }
        mPos += 2;
        return true;
    }
    const int cp = Hex4(mText, at + 2);
    if (cp < 0)
        return Fail("\\u must be followed by four hex digits");
    if (cp >= 0xDC00 && cp <= 0xDFFF)
        return Fail("a low surrogate escape without a high one before it");
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        // Hex4 has just read up to at + 6, so that position is at most the end of the text, where
        // substr gives an empty view and does not throw. A missing second escape becomes -1 and
        // fails the range test below.
        const int low = mText.substr(at + 6, 2) == "\\u" ? Hex4(mText, at + 8) : -1;
        if (low < 0xDC00 || low > 0xDFFF)
            return Fail("a high surrogate escape must be followed by a low one");
        mPos += 6;
    }
    mPos += 6;
    return true;
}

// The lead byte decides how many bytes follow and which range the first of them may take. The
// narrowed ranges refuse overlong forms (after E0 and F0), surrogates (after ED) and values above
// U+10FFFF (after F4). ED A0 80, which would be U+D800, fails because A0 is above 9F. Leads C0, C1
// and F5 upwards, and a stray following byte, match no case.
bool JsonReader::CheckUtf8() {
    const auto lead = static_cast<unsigned char>(mText[mPos]);
    size_t follow = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        follow = 1;
    } else if (lead == 0xE0) {
        follow = 2;
        low = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
        follow = 2;
    } else if (lead == 0xED) {
        follow = 2;
        high = 0x9F;
    } else if (lead == 0xF0) {
        follow = 3;
        low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        follow = 3;
    } else if (lead == 0xF4) {
        follow = 3;
        high = 0x8F;
    } else {
        return Fail("ill-formed UTF-8 in a text");
    }
    for (size_t i = 1; i <= follow; ++i) {
        if (mPos + i >= mEnd)
            return Fail("ill-formed UTF-8 in a text");
        const auto c = static_cast<unsigned char>(mText[mPos + i]);
        if (c < low || c > high)
            return Fail("ill-formed UTF-8 in a text");
        // Only the first following byte has a narrowed range; the others take 80 to BF.
        low = 0x80;
        high = 0xBF;
    }
    mPos += follow + 1;
    return true;
}

bool JsonReader::CheckNumber() {
    size_t p = mPos;
    if (mText[p] == '-')
        ++p;
    if (p >= mEnd || !IsDigit(mText[p]))
        return Fail("a minus sign must be followed by digits");
    long magnitude = 0;
    // A leading zero ends the integer part, so in "01" the number stops after the 0 and the caller
    // refuses the 1.
    if (mText[p] == '0') {
        ++p;
    } else {
        const size_t digits = p;
        while (p < mEnd && IsDigit(mText[p]))
            ++p;
        magnitude = static_cast<long>(std::min<size_t>(p - digits, kSafeMagnitude + 1));
    }
    if (p < mEnd && mText[p] == '.') {
        ++p;
        if (p >= mEnd || !IsDigit(mText[p])) {
            mPos = p;
            return Fail("digits must follow a decimal point");
        }
        while (p < mEnd && IsDigit(mText[p]))
            ++p;
    }
    if (p < mEnd && (mText[p] == 'e' || mText[p] == 'E')) {
        ++p;
        bool negative = false;
        if (p < mEnd && (mText[p] == '+' || mText[p] == '-')) {
            negative = mText[p] == '-';
            ++p;
        }
        if (p >= mEnd || !IsDigit(mText[p])) {
            mPos = p;
            return Fail("digits must follow an exponent");
        }
        long exponent = 0;
        while (p < mEnd && IsDigit(mText[p])) {
            // The value stops growing once it passes 3080, so a long run of digits cannot overflow
            // it; the digits are still stepped over.
            if (exponent <= 10 * kSafeMagnitude)
                exponent = exponent * 10 + (mText[p] - '0');
            ++p;
        }
        magnitude += negative ? -exponent : exponent;
    }
    if (magnitude > kSafeMagnitude) {
        double d = 0;
        auto r = std::from_chars(mText.data() + mPos, mText.data() + p, d);
        // Out of range with a large magnitude is an overflow; a tiny one would read as 0.
        if (r.ec == std::errc::result_out_of_range)
            return Fail("number out of the range of a double");
    }
    mPos = p;
    return true;
}

// `into` is the slot that the next value is written to. A container that has children is pushed as
// a frame and its first slot becomes `into`; when a value ends, the inner loop closes the finished
// frames until a comma leads to another slot.
void JsonReader::Build(JsonDocument& doc) {
    using Storage = JsonValue::Storage;
    using Type = JsonValue::Type;
    mPos = mStart;
    std::vector<Frame> frames;
    JsonValue* into = &doc.root;
    for (;;) {
        SkipSpace();
        const char c = mText[mPos];
        if (c == '[' || c == '{') {
            const bool object = c == '{';
            const uint32_t n = mCounts[mCountAt++];
            ++mPos;
            into->mType = object ? Type::Object : Type::Array;
            into->mStorage = Storage::Borrowed;
            into->mBigUnsigned = false;
            Frame frame{into, object, 0, nullptr, nullptr, nullptr};
            if (object) {
                // The whole block of n slots is taken before any child is read, so nested
                // containers take theirs further on and each block stays unbroken. In [[1,2,3],4]
                // the outer array has items 0 and 1, the inner one 2 to 4, and the 4 goes to item
                // 1.
                frame.members = doc.members.get() + mMemberAt;
                mMemberAt += n;
                into->mData.members = frame.members;
                // Grows in NextMember instead of being set to n, because repeated names leave some
                // of the reserved slots unused.
                into->mSize = 0;
            } else {
                frame.items = doc.items.get() + mItemAt;
                mItemAt += n;
                into->mData.items = frame.items;
                into->mSize = n;
            }
            if (n > 0) {
                frames.push_back(std::move(frame));
                Frame& f = frames.back();
                // `into` points into a pool and not into `frames`, so it stays valid when `frames`
                // grows.
                into = object ? NextMember(f, doc) : &f.items[f.filled++];
                continue;
            }
            SkipSpace();
            ++mPos;
        } else {
            ReadValue(*into, doc);
        }
        // Close what ends here, then go on with the next child of what is still open.
        for (;;) {
            if (frames.empty())
                return;
            SkipSpace();
            Frame& f = frames.back();
            // In text that Check accepted, whatever is not a comma here is a closing bracket; mPos
            // passes either one.
            if (mText[mPos++] == ',') {
                into = f.object ? NextMember(f, doc) : &f.items[f.filled++];
                break;
            }
            frames.pop_back();
        }
    }
}

// Reads a name and its colon and returns the slot for the value. A repeated name gets its earlier
// slot back, so the last value wins in the first one's place: {"a":1,"b":2,"a":3} holds a = 3 and
// b = 2, using two of three reserved slots.
JsonValue* JsonReader::NextMember(Frame& frame, JsonDocument& doc) {
    SkipSpace();
    const std::string* name = Name(ReadText(mScratch), doc);
    SkipSpace();
    ++mPos;
    JsonValue::Member* members = frame.members;
    if (frame.index) {
        auto [at, fresh] = frame.index->try_emplace(name, frame.filled);
        if (!fresh)
            return &members[at->second].value;
    } else {
        for (uint32_t i = 0; i < frame.filled; ++i) {
            // Comparing pointers is enough, because Name gives equal names the same string.
            if (members[i].name == name)
                return &members[i].value;
        }
        // Reached when a 17th distinct name arrives after 16 were found by scanning. The loop runs
        // to `filled` inclusive so that the index also holds the new name, at the slot taken just
        // below.
        if (frame.filled >= kIndexFrom) {
            frame.index = std::make_unique<std::unordered_map<const std::string*, uint32_t>>();
            for (uint32_t i = 0; i <= frame.filled; ++i)
                frame.index->emplace(i < frame.filled ? members[i].name : name, i);
        }
    }
    JsonValue::Member& m = members[frame.filled++];
    m.name = name;
    frame.node->mSize = frame.filled;
    return &m.value;
}

// Keeps one copy of each distinct name in the document. The view passed in may lie in the scratch
// buffer, which the next escaped text overwrites, so it cannot serve as the key.
const std::string* JsonReader::Name(std::string_view name, JsonDocument& doc) {
    auto at = mNames.find(name);
    if (at != mNames.end())
        return at->second;
    // A deque does not move its elements when it grows at the end, so this pointer and the view
    // used as the key stay valid.
    const std::string* kept = &doc.names.emplace_back(name);
    mNames.emplace(std::string_view(*kept), kept);
    return kept;
}

// Leaves mPos after the closing quote. A text without escapes is returned as a view of the source,
// with no copy; otherwise it is decoded into `scratch`, and the view lasts until that is next
// changed. The loops have no end test because Check has found the closing quote.
std::string_view JsonReader::ReadText(std::string& scratch) {
    size_t p = ++mPos;
    while (mText[p] != '"' && mText[p] != '\\')
        ++p;
    if (mText[p] == '"') {
        std::string_view plain = mText.substr(mPos, p - mPos);
        mPos = p + 1;
        return plain;
    }
    scratch.assign(mText.data() + mPos, p - mPos);
    for (;;) {
        const char c = mText[p];
        if (c == '"')
            break;
        if (c != '\\') {
            // Copies everything up to the next escape or quote in one piece. Bytes of multi-byte
            // characters cannot equal either mark, so they pass through unchanged.
            size_t run = p;
            while (mText[run] != '"' && mText[run] != '\\')
                ++run;
            scratch.append(mText.data() + p, run - p);
            p = run;
            continue;
        }
        const char e = mText[p + 1];
        p += 2;
        switch (e) {
            case 'b':
                scratch.push_back('\b');
                break;
            case 'f':
                scratch.push_back('\f');
                break;
            case 'n':
                scratch.push_back('\n');
                break;
            case 'r':
                scratch.push_back('\r');
                break;
            case 't':
                scratch.push_back('\t');
                break;
            case 'u': {
                auto cp = static_cast<uint32_t>(Hex4(mText, p));
                p += 4;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    auto low = static_cast<uint32_t>(Hex4(mText, p + 2));
                    p += 6;
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600. The p + 2 above steps over the second backslash and u.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(scratch, cp);
                break;
            }
            default:
                // '"', '\\' and '/' stand for themselves.
                scratch.push_back(e);
                break;
        }
    }
    mPos = p + 1;
    return scratch;
}

void JsonReader::ReadValue(JsonValue& into, JsonDocument& doc) {
    using Storage = JsonValue::Storage;
    using Type = JsonValue::Type;
    into.mStorage = Storage::Inline;
    into.mBigUnsigned = false;
    into.mSize = 0;
    switch (mText[mPos]) {
        case '"': {
            // The array was sized by Check and does not grow, so the address stored in the value
            // stays good for the document's life.
            std::string& kept = doc.texts[mTextAt++];
            kept = ReadText(mScratch);
            into.mType = Type::String;
            into.mStorage = Storage::Borrowed;
            into.mData.text = &kept;
            return;
        }
        case 't':
        case 'f':
            into.mType = Type::Bool;
            into.mData.i = 0;
            into.mData.b = mText[mPos] == 't';
            mPos += into.mData.b ? 4 : 5;
            return;
        case 'n':
            into.mType = Type::Null;
            into.mData.i = 0;
            mPos += 4;
            return;
        default:
            ReadNumber(into);
            return;
    }
}

// Picks the narrowest exact form. 9223372036854775807 is an Int; one more is typed Float but keeps
// its exact value in mData.u, marked by mBigUnsigned; 18446744073709551616 fits neither and
// becomes a double. A point or an exponent makes a double even of 1.0 or 1e2.
void JsonReader::ReadNumber(JsonValue& into) {
    using Type = JsonValue::Type;
    const size_t start = mPos;
    size_t p = mPos;
    const bool negative = mText[p] == '-';
    if (negative)
        ++p;
    const size_t digits = p;
    while (p < mEnd && IsDigit(mText[p]))
        ++p;
    // Up to 19 digits always fit in 64 bits; a 20th may; the first pass refused leading zeros.
    uint64_t magnitude = 0;
    const size_t count = p - digits;
    const size_t safe = count < 19 ? count : 19;
    for (size_t i = 0; i < safe; ++i)
        magnitude = magnitude * 10 + static_cast<uint64_t>(mText[digits + i] - '0');
    bool fits = count <= 19;
    if (count == 20) {
        const auto last = static_cast<uint64_t>(mText[digits + 19] - '0');
        // Divides instead of multiplying, so the test itself cannot overflow. For
        // 18446744073709551615 the bound is 1844674407370955161, equal to the first 19 digits, and
        // it fits; with a last digit of 6 the bound is one lower and it does not.
        fits = magnitude <= (std::numeric_limits<uint64_t>::max() - last) / 10;
        if (fits)
            magnitude = magnitude * 10 + last;
    }
    bool integer = true;
    if (p < mEnd && mText[p] == '.') {
        integer = false;
        ++p;
        while (p < mEnd && IsDigit(mText[p]))
            ++p;
    }
    if (p < mEnd && (mText[p] == 'e' || mText[p] == 'E')) {
        integer = false;
        ++p;
        if (mText[p] == '+' || mText[p] == '-')
            ++p;
        while (p < mEnd && IsDigit(mText[p]))
            ++p;
    }
    mPos = p;
    constexpr uint64_t kSignedMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (integer && fits) {
        if (!negative && magnitude <= kSignedMax) {
            into.mType = Type::Int;
            into.mData.i = static_cast<int64_t>(magnitude);
            return;
        }
        if (!negative) {
            into.mType = Type::Float;
            into.mBigUnsigned = true;
            into.mData.u = magnitude;
            return;
        }
        if (magnitude <= kSignedMax + 1) {
            into.mType = Type::Int;
            // The lowest int64 is set directly, since its magnitude has no positive int64 to
            // negate.
            into.mData.i = magnitude == kSignedMax + 1 ? std::numeric_limits<int64_t>::min()
                                                       : -static_cast<int64_t>(magnitude);
            return;
        }
    }
    double d = 0;
    // Starts at the sign, which from_chars reads itself. Integers too large for the forms above
    // are converted here too.
    auto r = std::from_chars(mText.data() + start, mText.data() + p, d);
    // The first pass refused overflows, so out of range here is an underflow to zero.
    if (r.ec == std::errc::result_out_of_range)
        d = negative ? -0.0 : 0.0;
    into.mType = Type::Float;
    into.mData.d = d;
}

}  // namespace tw
