#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tw {

class AudioClip;

// The game's sounds, made from code: the game ships no recordings.
enum class SynthSound {
    Click,
    Hit,
    Splash,
    Pickup,
    Craft,
    Eat,
    LevelUp,
    HookThrow,
    ErrorBuzz,
    Footstep,
    SharkBite,
    AmbientPad,  // a soft pad that loops seamlessly
};

// A small synthesiser: oscillators, filtered noise and envelopes. The same sound and seed
// give the same samples, bit for bit, on every machine (plain single- and double-precision
// arithmetic, no library transcendental functions); the seed varies the noise and, for
// the pad, the chord.
class Synth {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kSoundCount = 12;

    // Mono float samples in [-1, 1] at kSampleRate.
    static std::vector<float> Generate(SynthSound sound, uint32_t seed = 1);
    // A clip named "Synth/<name>", or "Synth/<name>#<seed>" for seeds other than 1.
    static std::unique_ptr<AudioClip> MakeClip(SynthSound sound, uint32_t seed = 1);
    static const char* Name(SynthSound sound);
    static bool Loops(SynthSound sound);
};

}  // namespace tw
