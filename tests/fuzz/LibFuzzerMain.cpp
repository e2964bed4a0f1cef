// The optional clang libFuzzer build: TW_FUZZ_TARGET names the entry to run.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/FuzzRegistry.h"

// The target is resolved on the first input and kept in a static, so later inputs skip the lookup.
// Registration has to come before Find, which would otherwise search an empty list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const tw::fuzz::FuzzTarget* target = [] {
        tw::fuzz::RegisterAllFuzzTargets();
        const char* name = std::getenv("TW_FUZZ_TARGET");
        // getenv gives null for an unset variable, and no std::string may be built from that.
        const tw::fuzz::FuzzTarget* t = tw::fuzz::FuzzRegistry::Find(name ? name : "");
        if (!t) {
            std::fprintf(stderr, "set TW_FUZZ_TARGET to one of:");
            for (const auto& each : tw::fuzz::FuzzRegistry::All())
                std::fprintf(stderr, " %s", each.name.c_str());
            std::fprintf(stderr, "\n");
            std::abort();
        }
        return t;
    }();
    return target->entry(data, size);
}
