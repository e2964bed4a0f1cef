#pragma once

#include <cstdint>

#include "framework/core/IRandom.h"

namespace Skerrow {

// Marsaglia's xorshift128. Seeded islands are rebuilt from these exact sequences, so every
// step is unsigned 32-bit arithmetic that wraps. An all-zero state yields 0 forever: seed
// before use.
//
// The four words form a ring: a draw overwrites the oldest word with the new one and moves
// the start on, instead of shifting every word down. Shifting let the compiler join the
// four stores into one 16-byte store that the next draw read back in 4-byte pieces, a
// store-forwarding stall whenever the generator lives in memory between draws.
class Xorshift128 : public IRandom {
  public:
    // The first (oldest) state word: equal to the seed only until the first draw.
    uint32_t GetSeed() const override {
        switch (mOldest) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                return w;
        }
    }
    void SetSeed(uint32_t nSeed) override {
        x = nSeed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
        mOldest = 0;
    }

    uint32_t Next() override {
        switch (mOldest) {
            case 0:
                mOldest = 1;
                return x = Step(x, w);
            case 1:
                mOldest = 2;
                return y = Step(y, x);
            case 2:
                mOldest = 3;
                return z = Step(z, y);
            default:
                mOldest = 0;
                return w = Step(w, z);
        }
    }

  protected:
    // In seeding order until the first draw; after it, read from mOldest on, round.
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t z = 0;
    uint32_t w = 0;

  private:
    static uint32_t Step(uint32_t nOldest, uint32_t nNewest) {
        const uint32_t t = nOldest ^ (nOldest << 11);
        return nNewest ^ (nNewest >> 19) ^ t ^ (t >> 8);
    }

    uint32_t mOldest = 0;  // 0..3: which of x, y, z, w is the oldest word
};

}  // namespace Skerrow
