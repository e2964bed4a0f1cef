#pragma once

#include <cstdint>

#include "framework/core/IRandom.h"

namespace Skerrow {

// Marsaglia's xorshift128. Seeded islands are rebuilt from these exact sequences, so every
// step is unsigned 32-bit arithmetic that wraps. An all-zero state yields 0 forever: seed
// before use.
class Xorshift128 : public IRandom {
  public:
    // The first state word: equal to the seed only until the first draw.
    uint32_t GetSeed() const override { return x; }
    void SetSeed(uint32_t nSeed) override {
        x = nSeed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }

    uint32_t Next() override {
        uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }

  protected:
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t z = 0;
    uint32_t w = 0;
};

}  // namespace Skerrow
