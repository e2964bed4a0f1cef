#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Random.h"
#include "game/stats/FXBehavior.h"
#include "game/stats/PropertiesPlayer.h"

namespace {

using Game::Tidewend::FXBehavior;
using Game::Tidewend::PropertiesPlayer;

// One hit of a player with three affixes on a monster, engine random numbers.
void BM_CalcAttackToHurt(benchmark::State& state) {
    tw::Random::InitState(1);
    PropertiesPlayer attacker;
    attacker.Default();
    attacker.Atk = 25;
    attacker.CritRate = 0.3f;
    attacker.SuckbloodRate = 0.1f;
    for (int i = 0; i < 3; ++i)
        attacker.FXList.push_back(std::make_shared<FXBehavior>());
    PropertiesPlayer target;
    target.Default();
    target.Def = 4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(attacker.CalcAttackToHurt(target, 1.5f));
    }
}
BENCHMARK(BM_CalcAttackToHurt);

// The player module's rebuild: copy the defaults, add the perk record and one item.
void BM_PlayerRecordRebuild(benchmark::State& state) {
    PropertiesPlayer defaults;
    defaults.Default();
    PropertiesPlayer perks;
    perks.Zero();
    perks.Atk = 3;
    PropertiesPlayer gear;
    gear.Zero();
    gear.FXList.push_back(std::make_shared<FXBehavior>());
    PropertiesPlayer finished;
    for (auto _ : state) {
        defaults.CloneTo(finished);
        perks.AddTo(finished);
        gear.AddTo(finished);
        benchmark::DoNotOptimize(finished.Atk);
    }
}
BENCHMARK(BM_PlayerRecordRebuild);

}  // namespace
