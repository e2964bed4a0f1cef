/*
 * Maps a C++ type to the BinaryReader call that reads it, so that generic code can pass a value of
 * the wanted type and get the same type back. The passed value itself is not looked at. Values
 * have to be read in the order and with the types that ValueTypeSerialize wrote.
 */
#pragma once

#include <string>

#include "framework/serialization/BinaryReader.h"

namespace Skerrow {

// One reader per primitive kind; the second argument only selects the overload.
class ValueTypeDeserialize {
  public:
    static char16_t Deserialize(BinaryReader& rReader, char16_t) { return rReader.ReadChar(); }
    static uint8_t Deserialize(BinaryReader& rReader, uint8_t) { return rReader.ReadUInt8(); }
    static int8_t Deserialize(BinaryReader& rReader, int8_t) { return rReader.ReadInt8(); }
    static bool Deserialize(BinaryReader& rReader, bool) { return rReader.ReadBool(); }
    static int16_t Deserialize(BinaryReader& rReader, int16_t) { return rReader.ReadInt16(); }
    static uint16_t Deserialize(BinaryReader& rReader, uint16_t) { return rReader.ReadUInt16(); }
    static int32_t Deserialize(BinaryReader& rReader, int32_t) { return rReader.ReadInt32(); }
    static uint32_t Deserialize(BinaryReader& rReader, uint32_t) { return rReader.ReadUInt32(); }
    static int64_t Deserialize(BinaryReader& rReader, int64_t) { return rReader.ReadInt64(); }
    static uint64_t Deserialize(BinaryReader& rReader, uint64_t) { return rReader.ReadUInt64(); }
    static float Deserialize(BinaryReader& rReader, float) { return rReader.ReadFloat(); }
    static double Deserialize(BinaryReader& rReader, double) { return rReader.ReadDouble(); }
    static tw::Decimal Deserialize(BinaryReader& rReader, const tw::Decimal&) {
        return rReader.ReadDecimal();
    }
    // Select text with a std::string: a string literal converts to bool by a standard conversion,
    // which beats building a string, and would read a flag instead.
    static std::string Deserialize(BinaryReader& rReader, const std::string&) {
        return rReader.ReadText();
    }
};

}  // namespace Skerrow
