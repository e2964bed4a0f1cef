#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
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

// A clip looked up by its authored name, as every entry does when it plays.
void BM_AudioClipLibraryFind(benchmark::State& state) {
    AudioClipLibrary::Find("Hit#2");
    for (auto _ : state)
        benchmark::DoNotOptimize(AudioClipLibrary::Find("Hit#2"));
}
BENCHMARK(BM_AudioClipLibraryFind);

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
