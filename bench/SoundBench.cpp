#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/core/Delegate.h"
#include "game/hub/GameEvent.h"
#include "game/sound/ACSRandom.h"
#include "game/sound/ACSSequence.h"
#include "game/sound/AudioClipLibrary.h"

namespace {

using namespace Game::Tidewend;

// Stands in for the sound player that holds the slot.
struct Player : tw::Object {
    int64_t Plays = 0;
    void OnPlay(tw::AudioClip* rClip) { Plays += rClip != nullptr; }
};

// A clip looked up by its authored name, as every entry does when it plays; the clip
// exists already.
void BM_AudioClipLibraryFind(benchmark::State& state) {
    AudioClipLibrary::Find("Hit#2");
    for (auto _ : state)
        benchmark::DoNotOptimize(AudioClipLibrary::Find("Hit#2"));
}
BENCHMARK(BM_AudioClipLibraryFind);

// The first play of a clip nothing asked for before, as the frame pays for it: the
// lookup that starts it and the play that waits for it (the frame used to make the
// samples itself: LevelUp 8-10 ms, AmbientPad 48-76 ms). ready_ms: how long after the
// play it could sound, its samples made on a worker thread. A fixed count of runs: each
// waits for its samples outside the timing.
void BM_AudioClipLibraryFirstPlay(benchmark::State& state) {
    const auto sound = static_cast<tw::SynthSound>(state.range(0));
    const std::string name = tw::Synth::Name(sound);
    state.SetLabel(name);
    tw::Log::SetConsoleEnabled(false);
    tw::AudioSource source;
    AudioClipLibrary::SetExecutor(nullptr);
    double readySeconds = 0.0;
    AudioClipLibrary::Clear();
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        tw::AudioClip* clip = AudioClipLibrary::Find(name);
        source.SetClip(tw::Ref<tw::AudioClip>(clip));
        source.Play();
        state.PauseTiming();
        while (clip != nullptr && !clip->IsReady())
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        readySeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        source.SetClip({});
        AudioClipLibrary::Clear();
        state.ResumeTiming();
    }
    state.counters["ready_ms"] =
        1000.0 * readySeconds / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_AudioClipLibraryFirstPlay)
    ->Arg(static_cast<int>(tw::SynthSound::LevelUp))
    ->Arg(static_cast<int>(tw::SynthSound::AmbientPad))
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

// Choosing the clip of a random and of a sequence entry.
void BM_SoundEntryClip(benchmark::State& state) {
    ACSRandom random;
    random.List = {"Hit", "Hit#2", "Hit#3"};
    ACSSequence sequence;
    sequence.List = {"Footstep", "Footstep#2"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(random.Clip());
        benchmark::DoNotOptimize(sequence.Clip());
    }
}
BENCHMARK(BM_SoundEntryClip);

// The clip of a sound with no delay handed to the hub's slot, as the player hears it.
void BM_HandToSlot(benchmark::State& state) {
    GameEvent hub;
    Player player;
    hub.ImplDoPlaySfx = Skerrow::Delegate<void(tw::AudioClip*)>(&player, &Player::OnPlay);
    ACSSequence entry;
    entry.List = {"Click", "Pickup"};
    for (auto _ : state)
        hub.DoPlaySfx(entry.Clip());
    benchmark::DoNotOptimize(player.Plays);
}
BENCHMARK(BM_HandToSlot);

}  // namespace
