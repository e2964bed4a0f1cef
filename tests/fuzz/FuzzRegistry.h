#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tw::fuzz {

// An entry point in the libFuzzer form: any bytes, returns 0, must never crash, leak or
// allocate without bound. Expected failures (read errors) are caught inside.
using FuzzEntry = int (*)(const uint8_t* data, size_t size);

struct FuzzTarget {
    std::string name;  // also the corpus folder under tests/fuzz/corpus/
    FuzzEntry entry;
};

// The targets the replay driver and the optional libFuzzer build run. Each library adds
// its own from a registration function listed in FuzzTargets.cpp.
class FuzzRegistry {
  public:
    static void Add(std::string name, FuzzEntry entry);
    static const std::vector<FuzzTarget>& All();
    static const FuzzTarget* Find(const std::string& name);
};

// Registers every target once.
void RegisterAllFuzzTargets();

}  // namespace tw::fuzz
