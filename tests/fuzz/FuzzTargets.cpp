#include "tests/fuzz/AssetFuzzTargets.h"
#include "tests/fuzz/FuzzRegistry.h"
#include "tests/fuzz/SerializerFuzzTargets.h"

namespace tw::fuzz {

// Each library's targets; add a line for a new one.
void RegisterAllFuzzTargets() {
    RegisterSerializerFuzzTargets();
    RegisterAssetFuzzTargets();
}

}  // namespace tw::fuzz
