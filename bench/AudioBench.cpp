/*
 * Measures what sound costs the game: generating each synthesised sound once, and updating a
 * running sound service that plays a looping pad and repeated footsteps.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace {

// Start-up cost of making one of the game's sounds.
void BM_SynthGenerate(benchmark::State& state) {
    // The benchmark argument is the enum value itself, so the sounds must be numbered from 0
    // without gaps. DenseRange includes its upper end, hence kSoundCount - 1.
    const auto sound = static_cast<tw::SynthSound>(state.range(0));
    state.SetLabel(tw::Synth::Name(sound));
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::Synth::Generate(sound));
}
BENCHMARK(BM_SynthGenerate)
    ->DenseRange(0, tw::Synth::kSoundCount - 1)
    ->Unit(benchmark::kMillisecond);

// One frame of the sound service with music and a handful of effects, rendered to memory.
void BM_AudioFrame(benchmark::State& state) {
    tw::Log::SetConsoleEnabled(false);
    tw::AudioSettings settings;
    settings.output = tw::AudioOutput::Loopback;
    tw::AudioSystem& audio = tw::AudioSystem::Start(settings);
    auto pad = tw::Synth::MakeClip(tw::SynthSound::AmbientPad);
    auto step = tw::Synth::MakeClip(tw::SynthSound::Footstep);
    tw::AudioSource music;
    music.SetClip(pad.get());
    music.SetLoop(true);
    music.Play();
    int frame = 0;
    for (auto _ : state) {
        // Footsteps start on frames 0, 6, 12 and so on, which makes ten per simulated second at
        // 1/60 s a frame, so effects can overlap.
        if (frame++ % 6 == 0)
            audio.PlayClipAtPoint(step.get(), {1, 0, 2});
        audio.Update(1.0f / 60.0f);
    }
    tw::AudioSystem::Shutdown();
}
BENCHMARK(BM_AudioFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
