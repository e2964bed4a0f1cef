/*
 * Decodes chars, floating-point values, decimals, 7-bit integers and text from the byte forms that
 * BinaryWriter produces. The reads go through Need, which checks the bytes left and then advances
 * the position, so values must be read in the order they were written. A failed check does not
 * rewind the position.
 */
#include "framework/serialization/BinaryReader.h"

#include <bit>
#include <cstring>

#include "framework/serialization/SerializerBinaryException.h"
#include "framework/serialization/Utf8.h"

namespace Skerrow {

void BinaryReader::Fail(const std::string& rWhat) {
    throw SerializerBinaryException("binary read: " + rWhat);
}

char16_t BinaryReader::ReadChar() {
    uint8_t b = ReadUInt8();
    if (b < 0x80)
        return b;
    // C0 and C1 could start only overlong forms, and F0 upward starts characters beyond one UTF-16
    // unit, so they give 0. E2 82 AC takes three bytes and yields 0x20AC.
    size_t len = (b >= 0xC2 && b <= 0xDF) ? 2 : (b >= 0xE0 && b <= 0xEF) ? 3 : 0;
    if (len == 0)
        Fail("a char is not one UTF-16 unit in UTF-8");
    uint8_t bytes[3] = {b, 0, 0};
    const uint8_t* rest = Need(len - 1);
    std::memcpy(bytes + 1, rest, len - 1);
    if (!Utf8::IsValid(bytes, len))
        Fail("a char is not valid UTF-8");
    if (len == 2)
        return static_cast<char16_t>(((b & 0x1F) << 6) | (bytes[1] & 0x3F));
    return static_cast<char16_t>(((b & 0x0F) << 12) | ((bytes[1] & 0x3F) << 6) | (bytes[2] & 0x3F));
}

float BinaryReader::ReadFloat() {
    return std::bit_cast<float>(static_cast<uint32_t>(ReadLE(4)));
}

double BinaryReader::ReadDouble() {
    return std::bit_cast<double>(ReadLE(8));
}

tw::Decimal BinaryReader::ReadDecimal() {
    tw::Decimal d;
    d.lo = ReadUInt32();
    d.mid = ReadUInt32();
    d.hi = ReadUInt32();
    d.flags = ReadUInt32();
    return d;
}

int32_t BinaryReader::Read7BitEncodedInt() {
    uint32_t v = 0;
    for (int i = 0; i < 5; ++i) {
        uint8_t b = ReadUInt8();
        // Four groups fill 28 bits, so the fifth byte may add just 4; the test also refuses a
        // fifth byte with its high bit set. AC 02 reads as 44 + (2 << 7) = 300.
        if (i == 4 && b > 0x0F)
            Fail("a 7-bit encoded integer longer than 32 bits");
        v |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0)
            return static_cast<int32_t>(v);
    }
    Fail("a 7-bit encoded integer longer than 5 bytes");
}

std::string BinaryReader::ReadRawText() {
    int32_t n = Read7BitEncodedInt();
    // Tested before the cast to size_t, which would turn a negative length into a huge one.
    if (n < 0)
        Fail("a negative text length");
    if (static_cast<size_t>(n) > Remaining())
        Fail("a text length past the end");
    const uint8_t* p = Need(static_cast<size_t>(n));
    if (!Utf8::IsValid(p, static_cast<size_t>(n)))
        Fail("a text that is not valid UTF-8");
    return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
}

std::string BinaryReader::ReadText() {
    if (!ReadBool())
        return {};
    return ReadRawText();
}

void BinaryReader::ReadBytes(void* p, size_t n) {
    if (n == 0)
        return;
    std::memcpy(p, Need(n), n);
}

}  // namespace Skerrow
