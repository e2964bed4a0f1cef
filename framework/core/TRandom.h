#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "framework/core/IRandom.h"

namespace Skerrow {

// A seeded random source over the generator T. Results are bit-exact across runs:
// single-precision arithmetic exactly as written, unsigned 32-bit wrap-around.
template <class T>
class TRandom {
    static_assert(std::is_base_of_v<IRandom, T>, "TRandom needs an IRandom generator");
    static_assert(std::is_default_constructible_v<T>, "TRandom builds T without arguments");

  public:
    // Unseeded: the generator keeps its zero state (Next gives 0, Range gives min).
    TRandom() = default;
    explicit TRandom(uint32_t nSeed) { Impl.SetSeed(nSeed); }

    // One generator per user: copying would fork the sequence silently.
    TRandom(const TRandom&) = delete;
    TRandom& operator=(const TRandom&) = delete;
    TRandom(TRandom&&) = default;
    TRandom& operator=(TRandom&&) = default;

    uint32_t GetSeed() const { return Impl.GetSeed(); }
    void SetSeed(uint32_t nSeed) { Impl.SetSeed(nSeed); }

    uint32_t Next() { return Impl.Next(); }
    float NextFloat() { return UInt2Float(Next()); }
    uint8_t NextByte() { return UInt2Byte(Next()); }

    // a = 0 gives max, a = 1 gives min; both ends can occur.
    float Range(float min, float max) {
        float a = NextFloat();
        return a * min + (1.0f - a) * max;
    }

    // min < max: [min, max); min == max: min without a draw; min > max: [max + 1, min].
    // The span is taken in unsigned arithmetic so that no pair of ints overflows.
    int Range(int min, int max) {
        if (min == max)
            return min;
        uint32_t draw = Next();
        if (min < max)
            return int(uint32_t(min) + draw % (uint32_t(max) - uint32_t(min)));
        return int(uint32_t(min) - draw % (uint32_t(min) - uint32_t(max)));
    }

    // Low 23 bits times the float one unit above 2^-23: [0, 1], only 0x7FFFFF gives 1.
    static float UInt2Float(uint32_t value) {
        return static_cast<float>(value & 0x7FFFFFu) * std::bit_cast<float>(0x34000001u);
    }
    // Bits 15 to 22.
    static uint8_t UInt2Byte(uint32_t value) { return static_cast<uint8_t>((value >> 15) & 0xFFu); }

    // The generator itself (held by value; the class of generator is fixed by T).
    T Impl;
};

}  // namespace Skerrow
