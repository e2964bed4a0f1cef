#pragma once

#include <cstdint>

namespace tw {

// A 128-bit decimal kept as its four 32-bit words: a 96-bit magnitude (lo, mid, hi) and
// the flags word (scale in bits 16-23, sign in bit 31). Arithmetic is not offered; the
// words travel unchanged.
struct Decimal {
    uint32_t lo = 0;
    uint32_t mid = 0;
    uint32_t hi = 0;
    uint32_t flags = 0;
    friend bool operator==(const Decimal&, const Decimal&) = default;
};

}  // namespace tw
