#include "engine/core/Random.h"

#include <random>

namespace tw {

namespace {

// xoshiro128** seeded through splitmix64: small, fast, and good enough for gameplay.
class EngineGenerator final : public RandomSource {
  public:
    EngineGenerator() {
        std::random_device device;
        Seed((uint64_t(device()) << 32) ^ device());
    }

    void Seed(uint64_t seed) {
        for (uint32_t& word : mState) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = uint32_t((z ^ (z >> 31)) >> 16);
        }
        if ((mState[0] | mState[1] | mState[2] | mState[3]) == 0)
            mState[0] = 1;
    }

    uint32_t NextUInt() override {
        uint32_t result = Rotl(mState[1] * 5u, 7) * 9u;
        uint32_t t = mState[1] << 9;
        mState[2] ^= mState[0];
        mState[3] ^= mState[1];
        mState[1] ^= mState[2];
        mState[0] ^= mState[3];
        mState[2] ^= t;
        mState[3] = Rotl(mState[3], 11);
        return result;
    }

    // 24 bits over 2^24 - 1 steps, so that 0 and 1 both occur.
    float NextUnit() override { return float(NextUInt() >> 8) / 16777215.0f; }

  private:
    static uint32_t Rotl(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

    uint32_t mState[4];
};

struct RandomState {
    EngineGenerator engine;
    RandomSource* active = nullptr;
    uint64_t draws = 0;

    RandomSource& Source() { return active ? *active : engine; }
};

RandomState& State() {
    static RandomState state;
    return state;
}

uint32_t DrawUInt() {
    RandomState& s = State();
    ++s.draws;
    return s.Source().NextUInt();
}

// Uniform in [0, range) for range >= 1, without modulo bias.
uint32_t DrawBelow(uint32_t range) {
    uint32_t rest = uint32_t(-range) % range;             // 2^32 mod range
    uint32_t limit = rest == 0 ? 0 : uint32_t(0) - rest;  // accepted draws lie below it
    for (;;) {
        uint32_t draw = DrawUInt();
        if (limit == 0 || draw < limit)
            return draw % range;
    }
}

}  // namespace

void Random::InitState(uint32_t seed) {
    RandomState& s = State();
    s.engine.Seed(seed);
    s.active = nullptr;
}

uint32_t Random::SystemSeed() {
    std::random_device device;
    return device();
}

float Random::Value() {
    RandomState& s = State();
    ++s.draws;
    float v = s.Source().NextUnit();
    // A scripted source may hand out anything; keep the promise of [0, 1].
    if (!(v >= 0.0f))
        return 0.0f;  // negative or NaN
    return v > 1.0f ? 1.0f : v;
}

float Random::Range(float min, float max) {
    float t = Value();
    float lo = min < max ? min : max;
    float hi = min < max ? max : min;
    // t = 0 gives min and t = 1 gives max exactly; rounding in between is clamped.
    float v = min * (1.0f - t) + max * t;
    return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int min, int max) {
    if (min == max)
        return min;
    // Differences in unsigned arithmetic: every pair of ints has a representable span.
    if (min < max)
        return int(uint32_t(min) + DrawBelow(uint32_t(max) - uint32_t(min)));
    return int(uint32_t(min) - DrawBelow(uint32_t(min) - uint32_t(max)));
}

void Random::SetSource(RandomSource* source) {
    State().active = source;
}

RandomSource* Random::GetSource() {
    return &State().Source();
}

uint64_t Random::DrawCount() {
    return State().draws;
}

}  // namespace tw
