#pragma once

#include <cstdint>
#include <memory>
#include <string>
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

    // Mono float samples in [-1, 1] at kSampleRate. Safe on any thread: it reads and
    // writes nothing but its own locals.
    static std::vector<float> Generate(SynthSound sound, uint32_t seed = 1);
    // How many times Generate has run on the calling thread, for checks that the main
    // thread never makes a sound.
    static int64_t GeneratedOnThisThread();
    // A clip named ClipName(sound, seed).
    static std::unique_ptr<AudioClip> MakeClip(SynthSound sound, uint32_t seed = 1);
    // "Synth/<name>", or "Synth/<name>#<seed>" for seeds other than 1.
    static std::string ClipName(SynthSound sound, uint32_t seed = 1);
    static const char* Name(SynthSound sound);
    static bool Loops(SynthSound sound);
};

}  // namespace tw
