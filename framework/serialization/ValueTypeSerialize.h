/*
 * Maps a value's static type to the BinaryWriter call for its encoding. The overloads add no type
 * tag of their own, so the reader has to ask for the same types in the same order.
 */
#pragma once

#include <string>
#include <string_view>

#include "framework/serialization/BinaryWriter.h"

namespace Skerrow {

// One writer per primitive kind; each writes exactly that kind's encoding (text: the
// non-empty flag, then the raw text).
class ValueTypeSerialize {
  public:
    static void Serialize(BinaryWriter& rWriter, char16_t value) { rWriter.WriteChar(value); }
    // The static type decides the overload: the sum of two uint8_t values is an int and goes to
    // WriteInt32, so cast it back where WriteUInt8 is meant.
    static void Serialize(BinaryWriter& rWriter, uint8_t value) { rWriter.WriteUInt8(value); }
    static void Serialize(BinaryWriter& rWriter, int8_t value) { rWriter.WriteInt8(value); }
    static void Serialize(BinaryWriter& rWriter, bool value) { rWriter.WriteBool(value); }
    static void Serialize(BinaryWriter& rWriter, int16_t value) { rWriter.WriteInt16(value); }
    static void Serialize(BinaryWriter& rWriter, uint16_t value) { rWriter.WriteUInt16(value); }
    static void Serialize(BinaryWriter& rWriter, int32_t value) { rWriter.WriteInt32(value); }
    static void Serialize(BinaryWriter& rWriter, uint32_t value) { rWriter.WriteUInt32(value); }
    static void Serialize(BinaryWriter& rWriter, int64_t value) { rWriter.WriteInt64(value); }
    static void Serialize(BinaryWriter& rWriter, uint64_t value) { rWriter.WriteUInt64(value); }
    static void Serialize(BinaryWriter& rWriter, float value) { rWriter.WriteFloat(value); }
    static void Serialize(BinaryWriter& rWriter, double value) { rWriter.WriteDouble(value); }
    static void Serialize(BinaryWriter& rWriter, const tw::Decimal& value) {
        rWriter.WriteDecimal(value);
    }
    static void Serialize(BinaryWriter& rWriter, std::string_view value) {
        rWriter.WriteText(value);
    }
    // A literal would otherwise pick the bool overload.
    static void Serialize(BinaryWriter& rWriter, const char* value) {
        // Null is passed on as an empty view, just like an empty literal. The length ends at the
        // first zero character, so a literal of a, b, zero, c passes on 2 characters.
        rWriter.WriteText(value ? std::string_view(value) : std::string_view());
    }
    // Passes on the string's full length, zero characters included.
    static void Serialize(BinaryWriter& rWriter, const std::string& value) {
        rWriter.WriteText(value);
    }
};

}  // namespace Skerrow
