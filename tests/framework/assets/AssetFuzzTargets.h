#pragma once

#include <cstddef>
#include <cstdint>

namespace Skerrow::testing {

// Entry points in the libFuzzer form: any bytes, no crash, no leak. Each returns 0.
// The bytes as a catalogue file, attached to a fresh loader.
int FuzzCatalogueAttach(const uint8_t* rData, size_t nSize);
// The bytes as a bundle file, opened, every entry loaded, then closed.
int FuzzBundleOpen(const uint8_t* rData, size_t nSize);

}  // namespace Skerrow::testing
