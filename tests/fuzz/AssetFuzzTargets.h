#pragma once

#include <cstddef>
#include <cstdint>

namespace tw::fuzz {

// The bytes as a catalogue file, attached to a fresh bundle loader whose load names are
// then all loaded (from a folder that holds no bundles).
int FuzzCatalogueAttach(const uint8_t* data, size_t size);
// The bytes as a bundle file: opened, every entry loaded, closed.
int FuzzBundleOpen(const uint8_t* data, size_t size);

void RegisterAssetFuzzTargets();

}  // namespace tw::fuzz
