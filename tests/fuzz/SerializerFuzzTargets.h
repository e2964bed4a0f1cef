#pragma once

#include <cstddef>
#include <cstdint>

namespace tw::fuzz {

// The binary reader's operations in an order the bytes choose.
int FuzzBinaryReader(const uint8_t* data, size_t size);
// The reflection reader on the test classes (the first byte picks one); whatever reads
// must write and read back to the same bytes.
int FuzzDeserialize(const uint8_t* data, size_t size);
// The self-serialising dynamic reader.
int FuzzDeserializeDynamic(const uint8_t* data, size_t size);

void RegisterSerializerFuzzTargets();

}  // namespace tw::fuzz
