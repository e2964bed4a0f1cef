// The reference scene (ReferenceScene.h): the game's frame in it, headless and drawn, its
// resident memory, and the cold start of the game binary to its first frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <time.h>

#include "bench/BenchFolder.h"
#include "bench/ChildProcess.h"
#include "bench/FrameStepTimer.h"
#include "bench/ReferenceScene.h"
#include "engine/app/WindowHost.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/player/EQualityType.h"
#include "game/player/MPlayer.h"

namespace {

using namespace Game::Tidewend::Bench;
using Game::Tidewend::EQualityType;
using Game::Tidewend::MPlayer;

constexpr double kLogicGoalMs = 2.0;
constexpr double kDrawnGoalMs = 16.7;
constexpr double kColdStartGoalMs = 500.0;
constexpr double kResidentGoalMb = 400.0;
constexpr double kArrivalGoalMs = 4.0;
constexpr int kFramesTimed = 600;
constexpr std::string_view kFirstFrame = "Tidewend's first frame is done (";

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e6;
}

// The save, written once per process and copied for each run (a run writes to it).
const std::filesystem::path& SaveTemplate(std::string& rError) {
    static BenchFolder folder("tw_bench_refsave");
    static bool written = ReferenceScene::WriteSave(folder.Path(), rError);
    if (!written && rError.empty())
        rError = "the reference save was not written";
    return folder.Path();
}

bool CopySave(const std::filesystem::path& rTo, std::string& rError) {
    const std::filesystem::path& from = SaveTemplate(rError);
    if (!rError.empty())
        return false;
    std::error_code ec;
    std::filesystem::copy(from, rTo,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing,
                          ec);
    if (ec)
        rError = "the reference save did not copy: " + ec.message();
    return !ec;
}

void ReportFrames(benchmark::State& state, const FrameStepTimer& timer, double goalMs) {
    std::vector<double> sorted = timer.Frames();
    if (sorted.empty())
        return;
    std::sort(sorted.begin(), sorted.end());
    double total = 0.0;
    for (double ms : sorted)
        total += ms;
    const double mean = total / static_cast<double>(sorted.size());
    state.counters["mean_ms"] = mean;
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["p95_ms"] = sorted[sorted.size() * 95 / 100];
    state.counters["worst_ms"] = sorted.back();
    state.counters["goal_ms"] = goalMs;
    state.counters["meets_goal"] = mean <= goalMs ? 1.0 : 0.0;
    for (int s = 0; s < tw::kFrameStepCount; ++s) {
        const double share = timer.StepMean(s);
        if (share >= 0.0005)
            state.counters[std::string("step_") + FrameStepName(static_cast<tw::FrameStep>(s))] =
                share;
    }
}

void CountersOf(benchmark::State& state, const ReferenceScene& scene) {
    const ReferenceCounts counts = ReferenceScene::Count();
    state.counters["pieces"] = counts.Pieces;
    state.counters["island_objects"] = counts.IslandObjects;
    state.counters["monsters"] = counts.Monsters;
    state.counters["shark"] = counts.Shark ? 1.0 : 0.0;
    state.counters["floating"] = counts.Floating;
    state.counters["arrival_worst_ms"] = scene.ArrivalWorstFrameMs();
    state.counters["arrival_worst_cpu_ms"] = scene.ArrivalWorstFrameCpuMs();
}

// Goal: game logic and physics of a frame in the reference scene at most 2 ms on one core
// (mean over 10 s of play at 60 frames/s, headless). Counters: the frame's statistics, its
// split by frame step (step_*, ms a frame), the main thread's processor time a frame
// (cpu_ms), the scene's counts, and the longest frame while the scene's island arrived,
// goal 4 ms of main-thread time: arrival_worst_cpu_ms (processor time) and
// arrival_worst_ms (wall, unpaced, which a loaded machine's preemption adds to; the paced
// arrival of a plainer island is BM_IslandArrivalFrames).
void BM_ReferenceSceneLogicFrame(benchmark::State& state) {
    tw::LogCapture quiet;
    BenchFolder data("tw_bench_reflogic");
    std::string error;
    if (!CopySave(data.Path(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ReferenceScene scene;
    if (!scene.Start(ReferenceScene::Options(data.Path()), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    CountersOf(state, scene);
    {
        FrameStepTimer timer(*scene.App());
        const double cpuBefore = ThreadCpuMs();
        for (auto _ : state)
            state.SetIterationTime(timer.Frame() / 1000.0);
        const double cpu = ThreadCpuMs() - cpuBefore;
        ReportFrames(state, timer, kLogicGoalMs);
        state.counters["cpu_ms"] = cpu / static_cast<double>(timer.Frames().size());
    }
    state.counters["arrival_goal_ms"] = kArrivalGoalMs;
}
BENCHMARK(BM_ReferenceSceneLogicFrame)
    ->Iterations(kFramesTimed)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Goal: a drawn frame of the reference scene in a 1280 x 720 window under 16.7 ms on
// software OpenGL (llvmpipe, 8 threads, SDL's offscreen driver). Arg: the quality level,
// 1 (medium, the default: drawn at half scale) or 2 (high: drawn at full scale). The whole
// frame is timed, logic included; step_Draw is the drawing's share. Skipped without
// OpenGL.
void BM_ReferenceSceneDrawnFrame(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "8", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    tw::LogCapture quiet;
    BenchFolder data("tw_bench_refdraw");
    std::string error;
    if (!CopySave(data.Path(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ReferenceScene scene;
    if (!scene.Start(ReferenceScene::Options(data.Path()), error, true)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!scene.Windowed()) {
        state.SkipWithError("no offscreen OpenGL here");
        return;
    }
    if (MPlayer* player = MPlayer::GInstance.Get())
        player->SetQuality(static_cast<EQualityType>(state.range(0)));
    CountersOf(state, scene);
    FrameStepTimer timer(*scene.App());
    // The first frames at a new scale make its targets.
    for (int i = 0; i < 5; ++i)
        scene.App()->Frame();
    for (auto _ : state)
        state.SetIterationTime(timer.Frame() / 1000.0);
    ReportFrames(state, timer, kDrawnGoalMs);
    if (const tw::WindowHost* host = scene.Host(); host && host->GetRenderer()) {
        const tw::RenderStats& stats = host->GetRenderer()->Stats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["drawn"] = stats.renderersDrawn;
        state.counters["target_width"] = stats.targetWidth;
    }
}
BENCHMARK(BM_ReferenceSceneDrawnFrame)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(120)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Goal: under 400 MB resident in the reference scene, measured in a process of its own
// (tidewend_refscene) after 5 s of play there. Arg 0: headless; 1: drawn in a window
// (llvmpipe's memory included). hwm_mb is the peak of the whole run.
void BM_ReferenceSceneResidentMemory(benchmark::State& state) {
    double rss = 0.0, hwm = 0.0;
    std::vector<std::string> args{TW_REFSCENE_EXE, "--frames", "300"};
    if (state.range(0) == 1)
        args.push_back("--windowed");
    for (auto _ : state) {
        ChildProcess child;
        if (!child.Start(args)) {
            state.SkipWithError("tidewend_refscene did not start");
            return;
        }
        std::vector<std::string> lines;
        const auto deadline = ChildProcess::Clock::now() + std::chrono::minutes(3);
        while (std::optional<std::string> line = child.ReadLine(deadline))
            lines.push_back(*line);
        if (child.Wait() != 0) {
            state.SkipWithError(lines.empty() ? "tidewend_refscene failed" : lines.back().c_str());
            return;
        }
        const auto values = ParseReport(lines);
        if (state.range(0) == 1 && values.count("windowed") && values.at("windowed") == 0.0) {
            state.SkipWithError("no offscreen OpenGL here");
            return;
        }
        rss = values.count("rss_kb") ? values.at("rss_kb") / 1024.0 : 0.0;
        hwm = values.count("hwm_kb") ? values.at("hwm_kb") / 1024.0 : 0.0;
    }
    state.counters["rss_mb"] = rss;
    state.counters["hwm_mb"] = hwm;
    state.counters["goal_mb"] = kResidentGoalMb;
    state.counters["meets_goal"] = rss > 0.0 && rss < kResidentGoalMb ? 1.0 : 0.0;
}
BENCHMARK(BM_ReferenceSceneResidentMemory)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Goal: the game binary from exec to the end of its first frame under 500 ms, on the
// reference save (--scene Enter). Arg 0: headless; 1: windowed (SDL's offscreen driver,
// llvmpipe), skipped when the binary found no OpenGL. main_ms is the binary's own count
// from main's start; the rest is the loader's.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    const bool windowed = state.range(0) == 1;
    std::vector<double> times;
    double mainMs = 0.0;
    for (auto _ : state) {
        BenchFolder data("tw_bench_refstart");
        std::string error;
        if (!CopySave(data.Path(), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::vector<std::string> args{
            TW_TIDEWEND_EXE,     "--scene",   "Enter",  "--frames", "3",
            "--fixed-dt",        "0.0166667", "--seed", "1",        "--data-dir",
            data.Path().string()};
        std::vector<std::string> env;
        if (windowed)
            env = {"SDL_VIDEODRIVER=offscreen", "LP_NUM_THREADS=8"};
        else
            args.push_back("--headless");
        ChildProcess child;
        if (!child.Start(args, env)) {
            state.SkipWithError("tidewend did not start");
            return;
        }
        const auto deadline = ChildProcess::Clock::now() + std::chrono::seconds(30);
        std::optional<double> ms;
        std::string mode;
        while (std::optional<std::string> line = child.ReadLine(deadline)) {
            const size_t at = line->find(kFirstFrame);
            if (at == std::string::npos)
                continue;
            ms = std::chrono::duration<double, std::milli>(ChildProcess::Clock::now() -
                                                           child.Started())
                     .count();
            const std::string rest = line->substr(at + kFirstFrame.size());
            mode = rest.substr(0, rest.find(','));
            const size_t comma = rest.find(", ");
            if (comma != std::string::npos)
                mainMs = std::strtod(rest.c_str() + comma + 2, nullptr);
            break;
        }
        while (child.ReadLine(deadline)) {
        }
        child.Wait();
        if (!ms) {
            state.SkipWithError("tidewend never reported its first frame");
            return;
        }
        if (windowed && mode != "drawn") {
            state.SkipWithError("tidewend found no OpenGL and ran headless");
            return;
        }
        times.push_back(*ms);
        state.SetIterationTime(*ms / 1000.0);
    }
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
    state.counters["main_ms"] = mainMs;
    state.counters["goal_ms"] = kColdStartGoalMs;
    state.counters["meets_goal"] = times.back() < kColdStartGoalMs ? 1.0 : 0.0;
}
BENCHMARK(BM_ColdStartToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
