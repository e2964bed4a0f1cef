#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/stats/FXBehavior.h"
#include "game/stats/PropertiesPlayer.h"
#include "game/stats/StatsRegistration.h"

namespace {

using Game::Tidewend::FXBehavior;
using Game::Tidewend::PropertiesPlayer;

// One hit of a player with three affixes on a monster, engine random numbers.
void BM_CalcAttackToHurt(benchmark::State& state) {
    Game::Tidewend::RegisterStatsTypes();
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
    // Unregistered affix classes fail to copy (logged) and leave the list short.
    Game::Tidewend::RegisterStatsTypes();
    {
        tw::LogCapture log;
        defaults.CloneTo(finished);
        perks.AddTo(finished);
        gear.AddTo(finished);
        if (log.Count(tw::LogLevel::Error) > 0 || log.Count(tw::LogLevel::Warning) > 0) {
            state.SkipWithError("the rebuild logged: it takes an error path");
            return;
        }
        if (finished.FXList.size() != 1 || !finished.FXList.front() ||
            finished.Atk != defaults.Atk + perks.Atk) {
            state.SkipWithError("the rebuild did not produce the finished record");
            return;
        }
    }
    for (auto _ : state) {
        defaults.CloneTo(finished);
        perks.AddTo(finished);
        gear.AddTo(finished);
        benchmark::DoNotOptimize(finished.Atk);
    }
}
BENCHMARK(BM_PlayerRecordRebuild);

}  // namespace
