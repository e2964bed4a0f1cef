#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/reflect/Decimal.h"

namespace Skerrow {

// Reads little-endian values from bytes it does not own. Reading past the end, a length
// over 5 bytes or negative, invalid UTF-8 or a char outside one UTF-16 unit raises
// SerializerBinaryException; nothing is allocated from a length before it is checked
// against the bytes left.
class BinaryReader {
  public:
    explicit BinaryReader(std::span<const uint8_t> rBytes)
        : mData(rBytes.data()), mSize(rBytes.size()) {}

    bool ReadBool() { return Need(1)[0] != 0; }
    char16_t ReadChar();
    int8_t ReadInt8() { return static_cast<int8_t>(Need(1)[0]); }
    uint8_t ReadUInt8() { return Need(1)[0]; }
    int16_t ReadInt16() { return static_cast<int16_t>(ReadLE(2)); }
    uint16_t ReadUInt16() { return static_cast<uint16_t>(ReadLE(2)); }
    int32_t ReadInt32() { return static_cast<int32_t>(ReadLE(4)); }
    uint32_t ReadUInt32() { return static_cast<uint32_t>(ReadLE(4)); }
    int64_t ReadInt64() { return static_cast<int64_t>(ReadLE(8)); }
    uint64_t ReadUInt64() { return ReadLE(8); }
    float ReadFloat();
    double ReadDouble();
    tw::Decimal ReadDecimal();
    int32_t Read7BitEncodedInt();
    std::string ReadRawText();
    // The text form; a 0 flag reads as the empty text.
    std::string ReadText();
    void ReadBytes(void* p, size_t n);

    size_t Position() const { return mPos; }
    size_t Remaining() const { return mSize - mPos; }

    [[noreturn]] static void Fail(const std::string& rWhat);

  private:
    const uint8_t* Need(size_t n) {
        if (n > mSize - mPos)
            Fail("unexpected end of bytes");
        const uint8_t* p = mData + mPos;
        mPos += n;
        return p;
    }
    uint64_t ReadLE(int n) {
        const uint8_t* p = Need(static_cast<size_t>(n));
        uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint64_t>(p[i]) << (8 * i);
        return v;
    }
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

}  // namespace Skerrow
