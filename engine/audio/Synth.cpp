/*
 * Computes sound effects and one looping pad from formulas and seeded noise. Generate seeds a
 * Noise, runs the recipe for the requested sound, fades the edges unless it loops, and scales the
 * result to a peak chosen per sound. Most recipes layer AddTone and AddHiss calls that add into
 * one float buffer, so levels there are relative and may exceed 1 until the final scaling. Noise
 * is drawn in a fixed sequence, so the same sound and seed give the same draws, and an added or
 * reordered draw changes what follows.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"

namespace tw {

namespace {

constexpr float kRate = static_cast<float>(Synth::kSampleRate);
constexpr double kTwoPi = 6.283185307179586;

using Buffer = std::vector<float>;

// Rounds to the nearest sample by adding a half and cutting, which is right for times of zero or
// more: 2.6 samples become 3.1 and then 3.
int SampleCount(float seconds) {
    return static_cast<int>(seconds * kRate + 0.5f);
}

// sin(2*pi*turns): the quarter wave by its series, so the bits never depend on a library.
float SineTurn(double turns) {
    // Folds the turn into [-0.25, 0.25], where the series is accurate: 0.4 becomes 0.1 and 0.8
    // becomes -0.2, each with the same sine.
    double x = turns - std::floor(turns);
    if (x > 0.75) {
        x -= 1.0;
    } else if (x > 0.25) {
        x = 0.5 - x;
    }
    const double t = x * kTwoPi;
    const double t2 = t * t;
    // The odd powers up to the eleventh, nested. With t at most a quarter turn, the first term
    // left out is about 6e-8, close to the precision of a float.
    const double s =
        t * (1.0 + t2 * (-1.0 / 6 +
                         t2 * (1.0 / 120 +
                               t2 * (-1.0 / 5040 + t2 * (1.0 / 362880 + t2 * (-1.0 / 39916800))))));
    return static_cast<float>(s);
}

// Rises from -1 at 0 through 0 at a quarter turn to 1 at a half, then falls back. It starts at -1,
// not 0, so a tone needs its attack ramp to begin quietly.
float TriangleTurn(double turns) {
    const double x = turns - std::floor(turns);
    return static_cast<float>(x < 0.5 ? 4.0 * x - 1.0 : 3.0 - 4.0 * x);
}

// Climbs from -1 to just under 1 over a turn and then jumps back, which is what gives it its
// strong upper harmonics.
float SawTurn(double turns) {
    return static_cast<float>(2.0 * (turns - std::floor(turns)) - 1.0);
}

// xorshift32; the seed is spread first so that nearby seeds differ at once.
class Noise {
  public:
    explicit Noise(uint32_t seed) {
        uint32_t z = seed + 0x9E3779B9u;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        z ^= z >> 16;
        // Zero is replaced because the shifts and xors in Next would turn it into zero for ever.
        mState = z != 0 ? z : 0x6D2B79F5u;
    }
    // Each call moves the state on, so Unit, Bipolar and Range use up one draw apiece.
    uint32_t Next() {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return mState;
    }
    // [0, 1)
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    // [-1, 1)
    float Bipolar() { return Unit() * 2.0f - 1.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

  private:
    uint32_t mState;
};

// Exponential decay by a per-sample factor: e^(-1/(tau*rate)) to first order.
float DecayFactor(float tau) {
    // With tau at 100 samples the factor is 0.99, and after 100 samples the level is about 0.37. A
    // tau of zero gives 0, which silences all but the first sample; a positive tau must span at
    // least one sample or the factor turns negative.
    return tau > 0.0f ? 1.0f - 1.0f / (tau * kRate) : 0.0f;
}

enum class Wave { Sine, Triangle, Saw };

// The recipes fill this with designated initializers, which have to follow the order of the
// fields, so moving a field breaks them. Omitted fields keep the defaults here.
struct Tone {
    float start = 0;      // seconds
    float length = 0.1f;  // seconds
    float from = 440;     // Hz at the start
    float to = 440;       // Hz it glides towards
    float glide = 0.05f;  // seconds for the glide to come about two thirds of the way
    float amp = 1;
    // Seconds of linear rise from silence; it multiplies the decay, which runs from the first
    // sample on.
    float attack = 0.002f;
    float decay = 0.1f;  // seconds for the level to fall to about a third
    Wave wave = Wave::Sine;
};

// Adds to what the buffer already holds, so tones overlap freely, and stops at the buffer's end.
// The start must not be negative, since the lower bound is not tested.
void AddTone(Buffer& out, const Tone& tone) {
    const int begin = SampleCount(tone.start);
    const int count = SampleCount(tone.length);
    // At least one sample, so the first sample of a tone is multiplied by 0.
    const int attack = std::max(1, SampleCount(tone.attack));
    const float glideFactor = DecayFactor(tone.glide);
    const float decayFactor = DecayFactor(tone.decay);
    float glide = 1.0f;
    float level = 1.0f;
    double phase = 0.0;
    for (int i = 0; i < count && begin + i < static_cast<int>(out.size()); ++i) {
        // The glide factor falls from 1 towards 0 and pulls the frequency from one end to the
        // other: from 165 to 55 Hz with a glide of 0.03 s, it is at about 95 Hz after 0.03 s.
        const float frequency = tone.to + (tone.from - tone.to) * glide;
        float v = 0;
        switch (tone.wave) {
            case Wave::Sine:
                v = SineTurn(phase);
                break;
            case Wave::Triangle:
                v = TriangleTurn(phase);
                break;
            case Wave::Saw:
                v = SawTurn(phase);
                break;
        }
        const float ramp = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
        out[begin + i] += v * tone.amp * ramp * level;
        // The phase is summed step by step, in turns. Computing it as frequency times time would
        // make the wave jump while the frequency glides.
        phase += static_cast<double>(frequency) / kRate;
        glide *= glideFactor;
        level *= decayFactor;
    }
}

enum class Filter { Lowpass, Bandpass };

struct Hiss {
    float start = 0;
    float length = 0.1f;
    float amp = 1;
    float attack = 0.001f;
    float decay = 0.05f;
    Filter filter = Filter::Lowpass;
    float from = 1000;  // cut-off or centre (Hz) at the start, swept linearly
    float to = 1000;
    float q = 1.0f;  // band-pass only
};

// State-variable filter: low-pass and band-pass outputs of one structure.
class Svf {
  public:
    // Feeds one sample through and returns the chosen output. The q must not be zero. The form
    // becomes unstable when the cut-off is a large share of the sample rate; the recipes here go
    // no higher than 5000 Hz.
    float Step(float input, float cutoff, float q, Filter filter) {
        // Equals 2 * sin(pi * cutoff / rate), the usual tuning factor for this filter; SineTurn
        // takes turns, hence the division by twice the rate.
        const float f = 2.0f * SineTurn(static_cast<double>(cutoff) / (2.0 * kRate));
        const float damping = 1.0f / q;
        // The order matters: the low-pass uses the previous band value, while the high-pass needs
        // the new low and the band the new high.
        mLow += f * mBand;
        const float high = input - mLow - damping * mBand;
        mBand += f * high;
        return filter == Filter::Lowpass ? mLow : mBand;
    }

  private:
    // Carries over from sample to sample, so a continuous sound has to keep one filter; a fresh
    // one starts from silence.
    float mLow = 0;
    float mBand = 0;
};

// Like AddTone, this mixes into the buffer and stops at its end. It takes one noise draw per
// sample written, so changing a length or start can shift the random values of everything drawn
// later.
void AddHiss(Buffer& out, Noise& noise, const Hiss& hiss) {
    const int begin = SampleCount(hiss.start);
    const int count = SampleCount(hiss.length);
    const int attack = std::max(1, SampleCount(hiss.attack));
    const float decayFactor = DecayFactor(hiss.decay);
    // 0.7071 gives a low-pass without a resonant bump at the cut-off, so the q field is ignored
    // for it.
    const float q = hiss.filter == Filter::Lowpass ? 0.7071f : hiss.q;
    Svf svf;
    float level = 1.0f;
    for (int i = 0; i < count && begin + i < static_cast<int>(out.size()); ++i) {
        // Measured against the full length, so the sweep keeps its speed even when the buffer's
        // end cuts the hiss short.
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float cutoff = hiss.from + (hiss.to - hiss.from) * t;
        const float v = svf.Step(noise.Bipolar(), cutoff, q, hiss.filter);
        const float ramp = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
        out[begin + i] += v * hiss.amp * ramp * level;
        level *= decayFactor;
    }
}

void SoftClip(Buffer& out, float drive) {
    for (float& v : out) {
        const float x = v * drive;
        v = x / (1.0f + std::fabs(x));
    }
}

void Normalize(Buffer& out, float peak) {
    float top = 0.0f;
    for (float v : out) {
        top = std::max(top, std::fabs(v));
    }
    // A silent or empty buffer has no peak to scale from, and dividing by it would give infinity.
    if (top <= 0.0f) {
        return;
    }
    const float gain = peak / top;
    for (float& v : out) {
        v *= gain;
    }
}

// Starts and ends at silence, so that no sound begins or stops with a click.
void FadeEdges(Buffer& out) {
    // At most half the buffer, so that in a very short sound the two ramps do not overlap and fade
    // samples twice.
    const int fade = std::min(SampleCount(0.002f), static_cast<int>(out.size()) / 2);
    const int n = static_cast<int>(out.size());
    for (int i = 0; i < fade; ++i) {
        // With a fade of 4 samples the gains are 0, 0.25, 0.5 and 0.75, mirrored at the end, so
        // the first and last samples become exactly 0.
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        out[i] *= g;
        out[n - 1 - i] *= g;
    }
}

Buffer Click(Noise& noise) {
    Buffer out(SampleCount(0.05f));
    AddTone(out, {.length = 0.05f,
                  .from = 1900,
                  .to = 1500,
                  .glide = 0.01f,
                  .attack = 0.0005f,
                  .decay = 0.006f});
    AddHiss(out, noise,
            {.length = 0.02f,
             .amp = 0.6f,
             .attack = 0.0002f,
             .decay = 0.002f,
             .filter = Filter::Bandpass,
             .from = 4000,
             .to = 4000,
             .q = 1.5f});
    return out;
}

Buffer Hit(Noise& noise) {
    Buffer out(SampleCount(0.25f));
    // One factor for both ends of the glide, so seeds move the pitch up or down by 8 percent at
    // most while the drop stays three to one.
    const float pitch = noise.Range(0.92f, 1.08f);
    AddTone(out, {.length = 0.25f,
                  .from = 165 * pitch,
                  .to = 55 * pitch,
                  .glide = 0.03f,
                  .attack = 0.001f,
                  .decay = 0.06f});
    AddHiss(
        out, noise,
        {.length = 0.12f, .amp = 0.8f, .attack = 0.0005f, .decay = 0.02f, .from = 1800, .to = 900});
    // Comes after both layers are mixed, so the thump and the noise distort together.
    SoftClip(out, 1.5f);
    return out;
}

Buffer Splash(Noise& noise) {
    Buffer out(SampleCount(0.8f));
    AddHiss(out, noise,
            {.length = 0.8f,
             .amp = 1.0f,
             .attack = 0.015f,
             .decay = 0.22f,
             .filter = Filter::Bandpass,
             .from = 2600,
             .to = 700,
             .q = 0.8f});
    // Seven short rising chirps over the wash, like bubbles. The latest starts at 0.55 s and lasts
    // 0.05 s, well inside the 0.8 s buffer.
    for (int i = 0; i < 7; ++i) {
        const float from = noise.Range(900, 1600);
        // Braced initializers are evaluated left to right, so the draws come in a fixed order:
        // pitch above, then start, then level.
        AddTone(out, {.start = noise.Range(0.04f, 0.55f),
                      .length = 0.05f,
                      .from = from,
                      .to = from * 1.8f,
                      .glide = 0.02f,
                      .amp = noise.Range(0.25f, 0.45f),
                      .attack = 0.001f,
                      .decay = 0.012f});
    }
    return out;
}

// Draws no noise, so each seed gives the same samples. The second note is about a fifth above the
// first, with a faint octave on top, and both run exactly to the buffer's end at 0.28 s.
Buffer Pickup(Noise&) {
    Buffer out(SampleCount(0.28f));
    AddTone(out, {.length = 0.1f,
                  .from = 880,
                  .to = 880,
                  .amp = 0.8f,
                  .decay = 0.05f,
                  .wave = Wave::Triangle});
    AddTone(out, {.start = 0.07f,
                  .length = 0.21f,
                  .from = 1318.5f,
                  .to = 1318.5f,
                  .amp = 0.8f,
                  .decay = 0.07f,
                  .wave = Wave::Triangle});
    AddTone(
        out,
        {.start = 0.07f, .length = 0.21f, .from = 2637, .to = 2637, .amp = 0.2f, .decay = 0.05f});
    return out;
}

Buffer Craft(Noise& noise) {
    Buffer out(SampleCount(0.5f));
    // Ratios that are not whole numbers sound like struck metal instead of a musical note. Higher
    // partials are quieter and die sooner, as the two tables below show.
    const float ratios[] = {1.0f, 2.76f, 5.4f, 8.93f};
    const float amps[] = {1.0f, 0.6f, 0.35f, 0.2f};
    const float decays[] = {0.09f, 0.055f, 0.04f, 0.03f};
    for (int tap = 0; tap < 3; ++tap) {
        // Taps fall near 0, 0.13 and 0.26 s, each up to 0.01 s late. The last ends by 0.47 s, so
        // its tail fits the half second.
        const float start = 0.13f * static_cast<float>(tap) + noise.Range(0.0f, 0.01f);
        const float base = 520.0f * noise.Range(0.95f, 1.05f);
        for (int p = 0; p < 4; ++p) {
            AddTone(out, {.start = start,
                          .length = 0.2f,
                          .from = base * ratios[p],
                          .to = base * ratios[p],
                          .amp = amps[p],
                          .attack = 0.0005f,
                          .decay = decays[p]});
        }
        AddHiss(out, noise,
                {.start = start,
                 .length = 0.01f,
                 .amp = 0.4f,
                 .attack = 0.0002f,
                 .decay = 0.002f,
                 .filter = Filter::Bandpass,
                 .from = 5000,
                 .to = 5000,
                 .q = 1.5f});
    }
    return out;
}

Buffer Eat(Noise& noise) {
    Buffer out(SampleCount(0.55f));
    for (int chomp = 0; chomp < 3; ++chomp) {
        // Bites come about 0.17 s apart with a little random delay; the last ends by 0.46 s,
        // inside the buffer.
        const float start = 0.17f * static_cast<float>(chomp) + noise.Range(0.0f, 0.02f);
        // Drawn once per bite and used for both ends of the sweep, so each crunch has its own
        // colour but the same relative fall.
        const float centre = noise.Range(900, 1500);
        AddHiss(out, noise,
                {.start = start,
                 .length = 0.1f,
                 .amp = 1.0f,
                 .attack = 0.004f,
                 .decay = 0.03f,
                 .filter = Filter::Bandpass,
                 .from = centre,
                 .to = centre * 0.8f,
                 .q = 1.2f});
        AddHiss(out, noise,
                {.start = start,
                 .length = 0.06f,
                 .amp = 0.5f,
                 .attack = 0.001f,
                 .decay = 0.01f,
                 .filter = Filter::Bandpass,
                 .from = 3500,
                 .to = 3500,
                 .q = 2.0f});
    }
    return out;
}

Buffer LevelUp(Noise&) {
    Buffer out(SampleCount(1.4f));
    const float notes[] = {523.25f, 659.26f, 783.99f, 1046.5f};
    // The third ratio is slightly off 3, so the partial drifts against the others and the notes
    // shimmer.
    const float ratios[] = {1.0f, 2.0f, 3.01f};
    const float amps[] = {1.0f, 0.35f, 0.12f};
    const float decays[] = {0.45f, 0.3f, 0.2f};
    for (int n = 0; n < 4; ++n) {
        for (int p = 0; p < 3; ++p) {
            // Each note starts 0.1 s after the one before and is shortened by as much, so all four
            // ring until the buffer's end: the last starts at 0.3 s and lasts 1.1 s.
            const float f = notes[n] * ratios[p];
            AddTone(out, {.start = 0.1f * static_cast<float>(n),
                          .length = 1.4f - 0.1f * n,
                          .from = f,
                          .to = f,
                          .amp = amps[p],
                          .attack = 0.003f,
                          .decay = decays[p]});
        }
    }
    return out;
}

Buffer HookThrow(Noise& noise) {
    const int count = SampleCount(0.5f);
    Buffer out(count);
    Svf svf;
    for (int i = 0; i < count; ++i) {
        // One hump over the whole throw: the rope whistles up and falls away.
        const float hump = SineTurn(0.5 * i / count);
        // The hump is half a sine turn, from 0 up to 1 and back, so the centre goes from 500 Hz to
        // 2700 Hz at the middle and down again.
        const float v = svf.Step(noise.Bipolar(), 500.0f + 2200.0f * hump, 0.9f, Filter::Bandpass);
        // Squared so that loudness gathers around the middle more than pitch does: at a hump of
        // 0.5 the centre is 1600 Hz but the gain is 0.25.
        out[i] = v * hump * hump;
    }
    return out;
}

Buffer ErrorBuzz(Noise&) {
    Buffer out(SampleCount(0.34f));
    // Start and end of each pulse in seconds. The write below has no bounds test, so pulses have
    // to end within the buffer.
    const float pulses[][2] = {{0.0f, 0.14f}, {0.18f, 0.32f}};
    const int ramp = SampleCount(0.005f);
    for (const auto& pulse : pulses) {
        const int begin = SampleCount(pulse[0]);
        const int count = SampleCount(pulse[1] - pulse[0]);
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            float v = 0.0f;
            // Odd harmonics at a strength of 1/k approach a square wave. The second set, at 157
            // against 150 Hz, beats with the first about seven times a second, which gives the
            // harsh buzz.
            for (int k = 1; k <= 9; k += 2) {
                v += SineTurn(150.0 * k * t) / static_cast<float>(k);
                v += 0.6f * SineTurn(157.0 * k * t) / static_cast<float>(k);
            }
            // Distance to the nearer end of the pulse, so one ramp serves both the rise and the
            // fall.
            const int edge = std::min(i, count - 1 - i);
            const float g =
                edge < ramp ? static_cast<float>(edge) / static_cast<float>(ramp) : 1.0f;
            out[begin + i] += v * g;
        }
    }
    return out;
}

Buffer Footstep(Noise& noise) {
    Buffer out(SampleCount(0.16f));
    // A new cut-off and, further down, a new thud pitch for each seed, so that steps made with
    // different seeds do not sound alike.
    const float cutoff = noise.Range(350, 600);
    AddHiss(out, noise,
            {.length = 0.16f,
             .amp = 1.0f,
             .attack = 0.002f,
             .decay = 0.03f,
             .from = cutoff,
             .to = cutoff * 0.7f});
    const float pitch = noise.Range(85, 105);
    AddTone(out, {.length = 0.12f,
                  .from = pitch,
                  .to = pitch * 0.75f,
                  .glide = 0.03f,
                  .amp = 0.6f,
                  .attack = 0.001f,
                  .decay = 0.025f});
    return out;
}

Buffer SharkBite(Noise& noise) {
    Buffer out(SampleCount(0.65f));
    // The growl gets a buffer of its own, so the low-pass dulls the saw wave but not the snaps
    // added afterwards.
    Buffer growl(out.size());
    AddTone(growl, {.length = 0.65f,
                    .from = 72,
                    .to = 46,
                    .glide = 0.3f,
                    .amp = 0.7f,
                    .attack = 0.01f,
                    .decay = 0.25f,
                    .wave = Wave::Saw});
    Svf svf;
    for (size_t i = 0; i < out.size(); ++i) {
        // Assigns instead of adding, so it has to run before anything else is mixed into the
        // buffer.
        out[i] = svf.Step(growl[i], 900, 0.7071f, Filter::Lowpass);
    }
    // Two snaps, the second 0.12 to 0.14 s after the first. The list is built once, so this takes
    // a single draw before the loop's own noise.
    for (float start : {0.0f, 0.12f + noise.Range(0.0f, 0.02f)}) {
        AddHiss(out, noise,
                {.start = start,
                 .length = 0.08f,
                 .amp = 1.0f,
                 .attack = 0.0005f,
                 .decay = 0.02f,
                 .from = 3000,
                 .to = 1500});
        AddTone(out, {.start = start,
                      .length = 0.06f,
                      .from = 300,
                      .to = 120,
                      .glide = 0.01f,
                      .amp = 0.5f,
                      .attack = 0.0005f,
                      .decay = 0.015f});
    }
    SoftClip(out, 2.0f);
    return out;
}

// Eight seconds that loop without a seam: every partial and every swell completes whole
// cycles in the loop (frequencies on a 1/8 Hz grid, phases from exact integer counts), and
// the sea wash is cross-faded from its own continuation into its start.
Buffer AmbientPad(Noise& noise) {
    constexpr int kLoopSeconds = 8;
    constexpr int64_t kLength = int64_t{kLoopSeconds} * Synth::kSampleRate;
    // Roots in eighths of a hertz: 110, 98, 131 and 117 Hz.
    const int64_t roots[] = {880, 784, 1048, 936};
    // The roots are all even, so the halves taken below for the fifth and the tenth are exact and
    // stay on the grid.
    const int64_t root = roots[noise.Next() % 4];
    struct Partial {
        int64_t eighths;  // frequency in 1/8 Hz
        float amp;
        int swell;  // swells per loop
    };
    // Root, fifth, octave, tenth, twelfth, and slow beating twins of the lower ones.
    const Partial partials[] = {
        {root, 1.0f, 1},          {root + 1, 0.6f, 2},
        {root * 3 / 2, 0.55f, 3}, {root * 3 / 2 + 2, 0.35f, 1},
        {root * 2, 0.4f, 2},      {root * 5 / 2, 0.25f, 3},
        {root * 3, 0.15f, 1},
    };
    Buffer out(static_cast<size_t>(kLength));
    for (const Partial& p : partials) {
        // A random start for both the tone and its swell. A constant shift does not disturb the
        // loop, because both still complete whole cycles.
        const double offset = noise.Unit();
        for (int64_t n = 0; n < kLength; ++n) {
            // A partial of 880 eighths makes exactly 880 cycles in the loop. The remainder is
            // taken in integers, so the phase at the loop's end meets the one at its start without
            // rounding drift.
            const double turns = static_cast<double>((p.eighths * n) % kLength) / kLength;
            const double swellTurns = static_cast<double>((p.swell * n) % kLength) / kLength;
            // Swells between 0.4 and 1, so no partial ever vanishes.
            const float swell = 0.7f + 0.3f * SineTurn(swellTurns + offset);
            out[n] += p.amp * swell * SineTurn(turns + offset);
        }
    }
    const int fade = Synth::kSampleRate;  // one second
    // One second longer than the loop; the extra second is the continuation that gets blended into
    // the start.
    Buffer wash(static_cast<size_t>(kLength + fade));
    Svf svf;
    for (float& v : wash) {
        v = svf.Step(noise.Bipolar(), 500, 0.7071f, Filter::Lowpass);
    }
    for (int64_t n = 0; n < kLength; ++n) {
        float v = wash[n];
        if (n < fade) {
            const float g = static_cast<float>(n) / static_cast<float>(fade);
            // The first sample is wholly wash[kLength], which directly follows the loop's last
            // sample, so the wrap is continuous. After one second the blend has moved over to the
            // wash's own beginning.
            v = v * g + wash[kLength + n] * (1.0f - g);
        }
        // Two swells per loop, each a whole cycle, so the level matches at the seam as well.
        const double swellTurns = static_cast<double>(n % (kLength / 2)) / (kLength / 2);
        out[n] += 0.8f * v * (0.6f + 0.4f * SineTurn(swellTurns));
    }
    return out;
}

// One counter per thread, so it needs no lock and tells a caller how many sounds its own thread
// has generated.
thread_local int64_t tGenerated = 0;

}  // namespace

int64_t Synth::GeneratedOnThisThread() {
    return tGenerated;
}

std::vector<float> Synth::Generate(SynthSound sound, uint32_t seed) {
    ++tGenerated;
    // The sound's number is mixed in, so two sounds with the same seed do not share their noise.
    Noise noise(seed * 0x2545F491u + static_cast<uint32_t>(sound));
    Buffer out;
    // Used by the sounds that set no peak of their own below.
    float peak = 0.8f;
    switch (sound) {
        case SynthSound::Click:
            out = Click(noise);
            peak = 0.7f;
            break;
        case SynthSound::Hit:
            out = Hit(noise);
            peak = 0.85f;
            break;
        case SynthSound::Splash:
            out = Splash(noise);
            break;
        case SynthSound::Pickup:
            out = Pickup(noise);
            peak = 0.75f;
            break;
        case SynthSound::Craft:
            out = Craft(noise);
            break;
        case SynthSound::Eat:
            out = Eat(noise);
            break;
        case SynthSound::LevelUp:
            out = LevelUp(noise);
            break;
        case SynthSound::HookThrow:
            out = HookThrow(noise);
            peak = 0.7f;
            break;
        case SynthSound::ErrorBuzz:
            out = ErrorBuzz(noise);
            peak = 0.6f;
            break;
        case SynthSound::Footstep:
            out = Footstep(noise);
            peak = 0.75f;
            break;
        case SynthSound::SharkBite:
            out = SharkBite(noise);
            peak = 0.85f;
            break;
        case SynthSound::AmbientPad:
            out = AmbientPad(noise);
            peak = 0.45f;
            break;
    }
    // A fade would put a dip of silence into each pass of a looping sound, and AmbientPad already
    // joins its ends.
    if (!Loops(sound)) {
        FadeEdges(out);
    }
    // Last, because the fade can lower the loudest sample; scaling afterwards still brings the
    // peak to its target.
    Normalize(out, peak);
    return out;
}

std::unique_ptr<AudioClip> Synth::MakeClip(SynthSound sound, uint32_t seed) {
    return AudioClip::FromFloat(ClipName(sound, seed), Generate(sound, seed), kSampleRate);
}

std::string Synth::ClipName(SynthSound sound, uint32_t seed) {
    // Seed 1 gets the plain name, as in Synth/Hit; seed 3 gives Synth/Hit#3, so variants can be
    // told apart.
    return seed == 1 ? Format("Synth/{0}", Name(sound))
                     : Format("Synth/{0}#{1}", Name(sound), seed);
}

const char* Synth::Name(SynthSound sound) {
    switch (sound) {
        case SynthSound::Click:
            return "Click";
        case SynthSound::Hit:
            return "Hit";
        case SynthSound::Splash:
            return "Splash";
        case SynthSound::Pickup:
            return "Pickup";
        case SynthSound::Craft:
            return "Craft";
        case SynthSound::Eat:
            return "Eat";
        case SynthSound::LevelUp:
            return "LevelUp";
        case SynthSound::HookThrow:
            return "HookThrow";
        case SynthSound::ErrorBuzz:
            return "ErrorBuzz";
        case SynthSound::Footstep:
            return "Footstep";
        case SynthSound::SharkBite:
            return "SharkBite";
        case SynthSound::AmbientPad:
            return "AmbientPad";
    }
    return "?";
}

// Generate relies on this to skip the edge fade, so a sound added here must join its own ends
// without a seam.
bool Synth::Loops(SynthSound sound) {
    return sound == SynthSound::AmbientPad;
}

}  // namespace tw
