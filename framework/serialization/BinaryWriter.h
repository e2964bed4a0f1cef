#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/reflect/Decimal.h"

namespace Skerrow {

// Appends little-endian values to a growing memory buffer. Text must be valid UTF-8 and a
// char a single UTF-16 code unit that is not a surrogate; anything else raises
// SerializerBinaryException, since no reader could read it back.
class BinaryWriter {
  public:
    explicit BinaryWriter(size_t nCapacity = 0) { mBuffer.reserve(nCapacity); }

    void WriteBool(bool v) { mBuffer.push_back(v ? 1 : 0); }
    void WriteChar(char16_t v);
    void WriteInt8(int8_t v) { mBuffer.push_back(static_cast<uint8_t>(v)); }
    void WriteUInt8(uint8_t v) { mBuffer.push_back(v); }
    void WriteInt16(int16_t v) { WriteLE(static_cast<uint16_t>(v), 2); }
    void WriteUInt16(uint16_t v) { WriteLE(v, 2); }
    void WriteInt32(int32_t v) { WriteLE(static_cast<uint32_t>(v), 4); }
    void WriteUInt32(uint32_t v) { WriteLE(v, 4); }
    void WriteInt64(int64_t v) { WriteLE(static_cast<uint64_t>(v), 8); }
    void WriteUInt64(uint64_t v) { WriteLE(v, 8); }
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteDecimal(const tw::Decimal& v);
    // 7 bits per byte, least significant group first, high bit on all bytes but the last.
    void Write7BitEncodedInt(int32_t v);
    // The byte length, 7-bit encoded, then the UTF-8 bytes.
    void WriteRawText(std::string_view v);
    // The text form: a non-empty flag, then the raw text when non-empty.
    void WriteText(std::string_view v);
    void WriteBytes(const void* p, size_t n);

    const std::vector<uint8_t>& Bytes() const { return mBuffer; }
    std::span<const uint8_t> View() const { return mBuffer; }
    std::vector<uint8_t> Take() { return std::move(mBuffer); }
    size_t Size() const { return mBuffer.size(); }
    void Clear() { mBuffer.clear(); }

  private:
    void WriteLE(uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            mBuffer.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<uint8_t> mBuffer;
};

}  // namespace Skerrow
