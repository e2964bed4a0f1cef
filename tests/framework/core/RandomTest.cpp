/*
 * Fixes the exact output of the generator and of the layer that turns its 32-bit words into
 * floats, bytes and ranges. The generator is compared with a plain reference model and with known
 * values. The conversions are tested with scripted words, so that a single draw and its result can
 * be worked out by hand. Equality is exact throughout, floats included, because a seed must
 * reproduce the same sequence bit for bit.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>

#include "ScriptedGenerator.h"
#include "framework/core/ERandom.h"
#include "framework/core/TRandom.h"
#include "framework/core/Xorshift128.h"

namespace Skerrow {
namespace {

// Opens the state words to the tests. They are read straight after seeding, while x is still the
// first word.
struct StateProbe : Xorshift128 {
    uint32_t X() const { return x; }
    uint32_t Y() const { return y; }
    uint32_t Z() const { return z; }
    uint32_t W() const { return w; }
};

using ScriptedRandom = TRandom<test::ScriptedGenerator>;

// The textbook form, shifting all four words on each draw.
struct ShiftingXorshift128 {
    // The declaration order matters: members are initialised in this order, and y, z and w are
    // each computed from the word before.
    uint32_t x, y, z, w;
    explicit ShiftingXorshift128(uint32_t nSeed)
        : x(nSeed), y(x * 1812433253u + 1u), z(y * 1812433253u + 1u), w(z * 1812433253u + 1u) {}
    uint32_t Next() {
        uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

// Past the first turn of the ring every word has been overwritten several times.
TEST(Xorshift128Test, LongRunsMatchTheShiftingForm) {
    for (uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
        Xorshift128 gen;
        gen.SetSeed(seed);
        ShiftingXorshift128 reference(seed);
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(reference.Next(), gen.Next()) << "seed " << seed << ", draw " << i;
            // GetSeed must follow the oldest state word, which the shifting form keeps in x after
            // each draw.
            ASSERT_EQ(reference.x, gen.GetSeed()) << "seed " << seed << ", draw " << i;
        }
        // Re-seeding in the middle of a turn starts from the first word again.
        gen.SetSeed(seed);
        EXPECT_EQ(ShiftingXorshift128(seed).Next(), gen.Next()) << "seed " << seed;
    }
}

TEST(Xorshift128Test, SeedOneGivesTheKnownSequence) {
    Xorshift128 gen;
    gen.SetSeed(1);
    EXPECT_EQ(1u, gen.GetSeed());
    // Seed 1 gives t = 1 ^ 2048 = 2049 and w = 3690981084, so the draw is w ^ 7039 ^ 2049 ^ 8 =
    // 3690984874.
    EXPECT_EQ(3690984874u, gen.Next());
    EXPECT_EQ(2346916618u, gen.Next());
    EXPECT_EQ(2899782266u, gen.Next());
    // Seed reads the first state word, no longer the seed after a draw.
    EXPECT_NE(1u, gen.GetSeed());

    // Re-seeding restarts the sequence.
    gen.SetSeed(1);
    EXPECT_EQ(3690984874u, gen.Next());
}

TEST(Xorshift128Test, SeedingMatchesTheClosedForm) {
    for (uint32_t seed : {0u, 1u, 12345u, 0x80000000u, 0xFFFFFFFFu}) {
        StateProbe p;
        p.SetSeed(seed);
        EXPECT_EQ(seed, p.X());
        // With m = 1812433253, unrolling the seeding modulo 2^32 gives z = seed * m^2 + m + 1 and
        // w = seed * m^3 + m^2 + m + 1. The constants below are these powers and sums, reduced.
        EXPECT_EQ(seed * 1812433253u + 1u, p.Y());
        EXPECT_EQ(seed * 88293849u + 1812433254u, p.Z());
        EXPECT_EQ(seed * 1790253981u + 1900727103u, p.W());
    }
    StateProbe zero;
    zero.SetSeed(0);
    EXPECT_EQ(1u, zero.Y());
    EXPECT_EQ(0x6C078966u, zero.Z());
    EXPECT_EQ(0x714ACB3Fu, zero.W());
    // Seed 0 still yields a usable state, because the added 1 makes y, z and w nonzero.
    EXPECT_NE(0u, zero.Next());
}

TEST(TRandomTest, UnseededKeepsTheZeroState) {
    ERandom r;
    for (int i = 0; i < 3; ++i) {
        // Shifts and xors of four zero words give zero again, so an unseeded source never leaves
        // this state.
        EXPECT_EQ(0u, r.Next());
        EXPECT_EQ(0.0f, r.NextFloat());
        EXPECT_EQ(3, r.Range(3, 9));
        EXPECT_EQ(9, r.Range(9, 3));
        // a = 0 gives max.
        EXPECT_EQ(2.0f, r.Range(1.0f, 2.0f));
    }
}

TEST(TRandomTest, SeededSourcePassesSeedThrough) {
    ERandom r(1);
    EXPECT_EQ(1u, r.GetSeed());
    EXPECT_EQ(3690984874u, r.Next());
    r.SetSeed(1);
    // The low 23 bits of 3690984874 are 8385962, and 8385962 / 8388607 is about 0.999685.
    EXPECT_EQ(0.99968469f, r.NextFloat());
    ERandom moved = std::move(r);
    EXPECT_EQ(2346916618u, moved.Next());
}

TEST(TRandomTest, SeededSequenceIsBitExact) {
    // Reference values from an independent single-precision model of the generator.
    ERandom r(12345);
    for (uint32_t expected : {692788716u, 3673367756u, 558115199u, 1391799970u, 589364589u}) {
        EXPECT_EQ(expected, r.Next());
    }
    for (float expected : {0.4250642657279968f, 0.45099562406539917f, 0.5158904194831848f}) {
        EXPECT_EQ(expected, r.NextFloat());
    }
    for (float expected : {4.67963171005249f, 8.681051254272461f, 1.1637639999389648f}) {
        EXPECT_EQ(expected, r.Range(-5.5f, 10.25f));
    }
    for (int expected : {-37, 92, 24})
        EXPECT_EQ(expected, r.Range(-100, 100));
    EXPECT_EQ(212, r.NextByte());
}

TEST(TRandomTest, UInt2FloatAndUInt2Byte) {
    // The divisor is 2^23 - 1, so the quotient is one step above 2^-23, whose bits are 0x34000000.
    // This is also why the largest draw gives exactly 1.
    EXPECT_EQ(0x34000001u, std::bit_cast<uint32_t>(ERandom::UInt2Float(1)));
    EXPECT_EQ(1.0f, ERandom::UInt2Float(0x7FFFFFu));
    EXPECT_EQ(0.99999988f, ERandom::UInt2Float(0x7FFFFEu));
    EXPECT_LT(ERandom::UInt2Float(0x7FFFFEu), 1.0f);
    EXPECT_EQ(0.0f, ERandom::UInt2Float(0x80000000u));  // only the low 23 bits count
    EXPECT_EQ(ERandom::UInt2Float(0x7FFFFFu), ERandom::UInt2Float(0xFFFFFFFFu));

    // The byte comes from bits 15 to 22: this word sets just those bits, and the next one clears
    // just those.
    EXPECT_EQ(0xFF, ERandom::UInt2Byte(0x7F8000u));
    EXPECT_EQ(0x00, ERandom::UInt2Byte(0xFF807FFFu));
    EXPECT_EQ(0xA5, ERandom::UInt2Byte(0xA5u << 15));

    ERandom r(1);
    EXPECT_EQ(ERandom::UInt2Byte(3690984874u), r.NextByte());
}

TEST(TRandomTest, FloatRangeWeightsMinByTheDraw) {
    ScriptedRandom r;
    r.Impl.Push({0, 0x7FFFFF, 0x400000});
    EXPECT_EQ(8.0f, r.Range(-2.0f, 8.0f));   // a = 0: max
    EXPECT_EQ(-2.0f, r.Range(-2.0f, 8.0f));  // a = 1: min
    float a = ERandom::UInt2Float(0x400000);
    // The expectation repeats the formula a * min + (1 - a) * max term by term, since another
    // arrangement could round differently.
    EXPECT_EQ(a * -2.0f + (1.0f - a) * 8.0f, r.Range(-2.0f, 8.0f));
}

TEST(TRandomTest, IntegerRangeRules) {
    struct Case {
        int min, max;
        uint32_t draw;
        int expected;
    };
    // Traced: -3..3 has span 6, 10 mod 6 = 4 and -3 + 4 = 1. For 5 down to 2 the span is 3, 4 mod
    // 3 = 1 and 5 - 1 = 4. INT_MIN..0 spans 2^31, so the draw leaves 2^31 - 1 and the result is
    // -1, which needs unsigned arithmetic.
    const Case cases[] = {
        {0, 5, 7, 2},                                  // min + draw mod span
        {-3, 3, 10, 1},                                //
        {0, 5, 4, 4},                                  // max excluded
        {5, 2, 4, 4},                                  // min - draw mod span: [max + 1, min]
        {5, 2, 2, 3},                                  //
        {0, -3, 5, -2},                                // a negative weighted total
        {INT_MIN, INT_MAX, 0xFFFFFFFEu, INT_MAX - 1},  // spans beyond 31 bits, no overflow
        {INT_MAX, INT_MIN, 0xFFFFFFFEu, INT_MIN + 1},
        {INT_MIN, 0, 0xFFFFFFFFu, -1},
    };
    for (const Case& c : cases) {
        ScriptedRandom r;
        r.Impl.Push({c.draw});
        EXPECT_EQ(c.expected, r.Range(c.min, c.max)) << c.min << ".." << c.max << " " << c.draw;
        EXPECT_EQ(1, r.Impl.Draws());
    }

    ScriptedRandom r;
    EXPECT_EQ(5, r.Range(5, 5));
    // Equal bounds return at once, so callers must not count on one draw per call.
    EXPECT_EQ(0, r.Impl.Draws());

    ERandom seeded(99), copy(99);
    EXPECT_EQ(5, seeded.Range(5, 5));
    EXPECT_EQ(copy.Next(), seeded.Next());  // the equal range did not advance it
}

}  // namespace
}  // namespace Skerrow
