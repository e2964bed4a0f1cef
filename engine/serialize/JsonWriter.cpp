#include "engine/serialize/JsonWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace tw {

void JsonWriter::Grow(size_t n) {
    // Doubling keeps the appends of a long text linear.
    mOut.resize(std::max(mLength + n, std::max<size_t>(2 * mOut.size(), 64)));
}

const std::string& JsonWriter::Text() const {
    mOut.resize(mLength);
    return mOut;
}

std::string JsonWriter::TakeText() {
    mOut.resize(mLength);
    mLength = 0;
    mNeedComma = false;
    return std::move(mOut);
}

void JsonWriter::Reserve(size_t n) {
    if (mOut.size() < n)
        mOut.resize(n);
}

void JsonWriter::BeginObject() {
    Separate();
    Put('{');
    mNeedComma = false;
}
void JsonWriter::EndObject() {
    Put('}');
    mNeedComma = true;
}
void JsonWriter::BeginArray() {
    Separate();
    Put('[');
    mNeedComma = false;
}
void JsonWriter::EndArray() {
    Put(']');
    mNeedComma = true;
}
void JsonWriter::Key(std::string_view name) {
    Separate();
    PutQuoted(name);
    Put(':');
    mNeedComma = false;
}
void JsonWriter::Null() {
    Separate();
    Put("null");
}
void JsonWriter::Bool(bool b) {
    Separate();
    Put(b ? std::string_view("true") : std::string_view("false"));
}
void JsonWriter::Int(int64_t v) {
    Separate();
    char* at = Room(24);
    mLength += static_cast<size_t>(std::to_chars(at, at + 24, v).ptr - at);
}
void JsonWriter::UInt(uint64_t v) {
    Separate();
    char* at = Room(24);
    mLength += static_cast<size_t>(std::to_chars(at, at + 24, v).ptr - at);
}
void JsonWriter::Float(float v) {
    Separate();
    if (!std::isfinite(v)) {
        Log::Error("JSON: a non-finite float was written as 0");
        Put('0');
        return;
    }
    if (v == 0 && std::signbit(v)) {
        Put("-0.0");  // "-0" would read back as the integer 0
        return;
    }
    char* at = Room(32);
    mLength += static_cast<size_t>(std::to_chars(at, at + 32, v).ptr - at);
}
void JsonWriter::Double(double v) {
    Separate();
    if (!std::isfinite(v)) {
        Log::Error("JSON: a non-finite number was written as 0");
        Put('0');
        return;
    }
    if (v == 0 && std::signbit(v)) {
        Put("-0.0");  // "-0" would read back as the integer 0
        return;
    }
    char* at = Room(32);
    mLength += static_cast<size_t>(std::to_chars(at, at + 32, v).ptr - at);
}
void JsonWriter::String(std::string_view s) {
    Separate();
    PutQuoted(s);
}
void JsonWriter::Raw(std::string_view json) {
    Separate();
    Put(json);
}

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 sequence that starts at s[i] with a byte >= 0x80, or
// 0 when it is ill-formed; then *bad is the length of its maximal subpart (what one
// replacement character stands for): the lead byte and the continuation bytes that were
// still possible. The byte ranges leave out overlong forms, surrogates and code points above
// U+10FFFF.
size_t SequenceLength(std::string_view s, size_t i, size_t* bad) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
    } else if (c == 0xE0) {
        need = 2;
        lo = 0xA0;
    } else if (c == 0xED) {
        need = 2;
        hi = 0x9F;
    } else if (c >= 0xE1 && c <= 0xEF) {
        need = 2;
    } else if (c == 0xF0) {
        need = 3;
        lo = 0x90;
    } else if (c == 0xF4) {
        need = 3;
        hi = 0x8F;
    } else if (c >= 0xF1 && c <= 0xF3) {
        need = 3;
    } else {
        *bad = 1;
        return 0;
    }
    for (size_t k = 1; k <= need; ++k) {
        if (i + k >= s.size()) {
            *bad = k;
            return 0;
        }
        const unsigned char b = static_cast<unsigned char>(s[i + k]);
        if (b < lo || b > hi) {
            *bad = k;
            return 0;
        }
        lo = 0x80;
        hi = 0xBF;
    }
    return need + 1;
}

enum class ByteClass : unsigned char { Plain, Escape, Lead };

// What each byte of a text needs: nothing, an escape, or a check of its UTF-8 sequence.
constexpr std::array<ByteClass, 256> MakeByteClasses() {
    std::array<ByteClass, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        if (c < 0x20 || c == '"' || c == '\\')
            classes[c] = ByteClass::Escape;
        else if (c >= 0x80)
            classes[c] = ByteClass::Lead;
        else
            classes[c] = ByteClass::Plain;
    }
    return classes;
}
constexpr std::array<ByteClass, 256> kByteClass = MakeByteClasses();

// Writes the escape of c and returns the end of it.
char* PutEscape(char* out, unsigned char c) {
    static const char* kHex = "0123456789abcdef";
    char letter = 0;
    switch (c) {
        case '"':
            letter = '"';
            break;
        case '\\':
            letter = '\\';
            break;
        case '\n':
            letter = 'n';
            break;
        case '\r':
            letter = 'r';
            break;
        case '\t':
            letter = 't';
            break;
        case '\b':
            letter = 'b';
            break;
        case '\f':
            letter = 'f';
            break;
        default:
            break;
    }
    *out++ = '\\';
    if (letter != 0) {
        *out++ = letter;
        return out;
    }
    *out++ = 'u';
    *out++ = '0';
    *out++ = '0';
    *out++ = kHex[c >> 4];
    *out++ = kHex[c & 15];
    return out;
}
}  // namespace

void JsonWriter::AppendQuoted(std::string& out, std::string_view s) {
    JsonWriter w;
    w.PutQuoted(s);
    out += w.Text();
}

void JsonWriter::PutQuoted(std::string_view s) {
    // Every byte grows to at most six (an escape); room for all of them is made once.
    char* const first = Room(2 + 6 * s.size());
    char* out = first;
    const char* data = s.data();
    int replaced = 0;
    *out++ = '"';
    // Bytes are copied in runs that need no change: plain ASCII and well-formed UTF-8.
    size_t run = 0;
    auto flush = [&](size_t end) {
        std::memcpy(out, data + run, end - run);
        out += end - run;
    };
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        const ByteClass kind = kByteClass[c];
        if (kind == ByteClass::Plain) {
            ++i;
            continue;
        }
        if (kind == ByteClass::Lead) {
            size_t bad = 0;
            if (size_t n = SequenceLength(s, i, &bad)) {
                i += n;
                continue;
            }
            // A reader refuses the whole text over one ill-formed byte, so none is written.
            flush(i);
            std::memcpy(out, kReplacement.data(), kReplacement.size());
            out += kReplacement.size();
            i += bad;
            run = i;
            ++replaced;
            continue;
        }
        flush(i);
        out = PutEscape(out, c);
        run = ++i;
    }
    if (run < s.size())
        flush(s.size());
    *out++ = '"';
    mLength += static_cast<size_t>(out - first);
    if (replaced > 0) {
        Log::Warning(
            Format("JSON: a text with ill-formed UTF-8 was written with U+FFFD in place "
                   "of {0} byte sequence(s)",
                   replaced));
    }
}

}  // namespace tw
