#include "engine/serialize/JsonWriter.h"

#include <charconv>
#include <cmath>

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

void JsonWriter::AppendQuoted(std::string& out, std::string_view s) {
    static const char* kHex = "0123456789abcdef";
    out += '"';
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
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
}

}  // namespace tw
