/*
 * Encodes values into the memory buffer in the byte forms that BinaryReader decodes. Fixed-size
 * numbers go through WriteLE, while chars and 7-bit integers take as many bytes as their value
 * needs.
 */
#include "framework/serialization/BinaryWriter.h"

#include <bit>
#include <cstring>

#include "framework/serialization/SerializerBinaryException.h"
#include "framework/serialization/Utf8.h"

namespace Skerrow {

void BinaryWriter::WriteChar(char16_t v) {
    uint32_t c = v;
    if (c >= 0xD800 && c <= 0xDFFF)
        throw SerializerBinaryException("a lone surrogate char cannot be written");
    // The size of the code picks one, two or three bytes: 0x20AC takes the last branch and becomes
    // E2 82 AC.
    if (c < 0x80) {
        mBuffer.push_back(static_cast<uint8_t>(c));
    } else if (c < 0x800) {
        mBuffer.push_back(static_cast<uint8_t>(0xC0 | (c >> 6)));
        mBuffer.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    } else {
        mBuffer.push_back(static_cast<uint8_t>(0xE0 | (c >> 12)));
        mBuffer.push_back(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
        mBuffer.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    }
}

void BinaryWriter::WriteFloat(float v) {
    WriteLE(std::bit_cast<uint32_t>(v), 4);
}

void BinaryWriter::WriteDouble(double v) {
    WriteLE(std::bit_cast<uint64_t>(v), 8);
}

void BinaryWriter::WriteDecimal(const tw::Decimal& v) {
    WriteLE(v.lo, 4);
    WriteLE(v.mid, 4);
    WriteLE(v.hi, 4);
    WriteLE(v.flags, 4);
}

void BinaryWriter::Write7BitEncodedInt(int32_t v) {
    // Unsigned, so the shift brings in zeros and the loop ends: 300 becomes AC 02, and a negative
    // value takes five bytes.
    uint32_t u = static_cast<uint32_t>(v);
    while (u >= 0x80) {
        mBuffer.push_back(static_cast<uint8_t>(u | 0x80));
        u >>= 7;
    }
    mBuffer.push_back(static_cast<uint8_t>(u));
}

void BinaryWriter::WriteRawText(std::string_view v) {
    const auto* p = reinterpret_cast<const uint8_t*>(v.data());
    // Both checks precede the first byte written here, so a refused text adds no length or partial
    // text.
    if (v.size() > 0x7FFFFFFFu)
        throw SerializerBinaryException("a text longer than 2 GiB cannot be written");
    if (!Utf8::IsValid(p, v.size()))
        throw SerializerBinaryException("a text that is not valid UTF-8 cannot be written");
    Write7BitEncodedInt(static_cast<int32_t>(v.size()));
    WriteBytes(p, v.size());
}

void BinaryWriter::WriteText(std::string_view v) {
    WriteBool(!v.empty());
    if (!v.empty())
        WriteRawText(v);
}

void BinaryWriter::WriteBytes(const void* p, size_t n) {
    // An empty source may be a null pointer, which memcpy must not be given.
    if (n == 0)
        return;
    size_t at = mBuffer.size();
    // The resize may move the buffer, so p must not point into it.
    mBuffer.resize(at + n);
    std::memcpy(mBuffer.data() + at, p, n);
}

}  // namespace Skerrow
