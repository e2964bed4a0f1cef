#include "engine/serialize/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace tw {

void JsonWriter::Separate() {
    if (mNeedComma)
        mOut += ',';
    mNeedComma = true;
}

void JsonWriter::BeginObject() {
    Separate();
    mOut += '{';
    mNeedComma = false;
}
void JsonWriter::EndObject() {
    mOut += '}';
    mNeedComma = true;
}
void JsonWriter::BeginArray() {
    Separate();
    mOut += '[';
    mNeedComma = false;
}
void JsonWriter::EndArray() {
    mOut += ']';
    mNeedComma = true;
}
void JsonWriter::Key(std::string_view name) {
    Separate();
    AppendQuoted(mOut, name);
    mOut += ':';
    mNeedComma = false;
}
void JsonWriter::Null() {
    Separate();
    mOut += "null";
}
void JsonWriter::Bool(bool b) {
    Separate();
    mOut += b ? "true" : "false";
}
void JsonWriter::Int(int64_t v) {
    Separate();
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof(buf), v);
    mOut.append(buf, r.ptr);
}
void JsonWriter::UInt(uint64_t v) {
    Separate();
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof(buf), v);
    mOut.append(buf, r.ptr);
}
void JsonWriter::Float(float v) {
    Separate();
    if (!std::isfinite(v)) {
        Log::Error("JSON: a non-finite float was written as 0");
        mOut += '0';
        return;
    }
    if (v == 0 && std::signbit(v)) {
        mOut += "-0.0";  // "-0" would read back as the integer 0
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof(buf), v);
    mOut.append(buf, r.ptr);
}
void JsonWriter::Double(double v) {
    Separate();
    if (!std::isfinite(v)) {
        Log::Error("JSON: a non-finite number was written as 0");
        mOut += '0';
        return;
    }
    if (v == 0 && std::signbit(v)) {
        mOut += "-0.0";  // "-0" would read back as the integer 0
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof(buf), v);
    mOut.append(buf, r.ptr);
}
void JsonWriter::String(std::string_view s) {
    Separate();
    AppendQuoted(mOut, s);
}
void JsonWriter::Raw(std::string_view json) {
    Separate();
    mOut += json;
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
}  // namespace

void JsonWriter::AppendQuoted(std::string& out, std::string_view s) {
    static const char* kHex = "0123456789abcdef";
    int replaced = 0;
    out += '"';
    for (size_t i = 0; i < s.size();) {
        const char ch = s[i];
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            // A reader refuses the whole text over one ill-formed byte, so none is written.
            size_t bad = 0;
            if (size_t n = SequenceLength(s, i, &bad)) {
                out.append(s.data() + i, n);
                i += n;
            } else {
                out += kReplacement;
                i += bad;
                ++replaced;
            }
            continue;
        }
        ++i;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    if (replaced > 0) {
        Log::Warning(
            Format("JSON: a text with ill-formed UTF-8 was written with U+FFFD in place "
                   "of {0} byte sequence(s)",
                   replaced));
    }
}

}  // namespace tw
