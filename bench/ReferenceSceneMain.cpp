// The reference scene in a process of its own: for its resident memory (nothing else of a
// benchmark run shares the process) and for profiling (perf record -g). Writes the save
// into a temporary folder, sets the scene up, runs the frames asked for and prints
// "key=value" lines: the counts, the frame times split by step and the memory.
//
//   tidewend_refscene [--frames N] [--windowed] [--log]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/BenchFolder.h"
#include "bench/FrameStepTimer.h"
#include "bench/ReferenceScene.h"
#include "engine/app/WindowHost.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace {

using namespace Game::Tidewend::Bench;

// Kilobytes of a "VmRSS:"-style line of /proc/self/status; 0 when absent.
long ProcStatusKb(const char* rKey) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = rKey;
    while (std::getline(status, line)) {
        // The colon is part of the key, so "VmRSS:" cannot match a longer field name that begins
        // the same way. strtol skips the padding and stops at the unit: "VmRSS:   20480 kB" gives
        // 20480.
        if (line.compare(0, key.size(), key) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 600;
    bool windowed = false;
    bool log = false;
    for (int i = 1; i < argc; ++i) {
        // A trailing --frames with no value fails this test and ends up as an unknown option, exit
        // code 2. A value that is not a number reads as 0, which runs no frames.
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--windowed") == 0) {
            windowed = true;
        } else if (std::strcmp(argv[i], "--log") == 0) {
            log = true;
        } else {
            std::fprintf(stderr, "tidewend_refscene: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    // Set before the scene starts, because SDL and llvmpipe read their environment when they
    // initialise. The last argument 0 keeps a value the caller has already set, so a profiling run
    // can pick another driver or thread count.
    if (windowed) {
        setenv("LP_NUM_THREADS", "8", 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    tw::Log::SetConsoleEnabled(log);
    // Declared before the scene, so the scene is destroyed first, while the folder object that
    // holds its save still exists.
    BenchFolder data("tw_refscene");
    std::string error;
    if (!ReferenceScene::WriteSave(data.Path(), error)) {
        std::fprintf(stderr, "tidewend_refscene: %s\n", error.c_str());
        return 1;
    }
    ReferenceScene scene;
    if (!scene.Start(ReferenceScene::Options(data.Path()), error, windowed)) {
        std::fprintf(stderr, "tidewend_refscene: %s\n", error.c_str());
        return 1;
    }
    const ReferenceCounts counts = ReferenceScene::Count();
    std::printf("pieces=%d\nisland_objects=%d\nmonsters=%d\nshark=%d\nfloating=%d\n", counts.Pieces,
                counts.IslandObjects, counts.Monsters, counts.Shark ? 1 : 0, counts.Floating);
    // Reports the mode the scene really got, not the one asked for: the resident memory benchmark
    // reads this key and skips its windowed case when it is 0.
    std::printf("windowed=%d\narrival_worst_frame_ms=%.3f\narrival_worst_frame_cpu_ms=%.3f\n",
                scene.Windowed() ? 1 : 0, scene.ArrivalWorstFrameMs(),
                scene.ArrivalWorstFrameCpuMs());
    FrameStepTimer timer(*scene.App());
    for (long i = 0; i < frames; ++i)
        timer.Frame();
    std::vector<double> sorted = timer.Frames();
    std::sort(sorted.begin(), sorted.end());
    // With no frames run there is nothing to index or average. For 600 frames the median is
    // element 300, the upper of the two middle values.
    if (!sorted.empty()) {
        double total = 0.0;
        for (double ms : sorted)
            total += ms;
        std::printf("frame_mean_ms=%.4f\nframe_median_ms=%.4f\nframe_worst_ms=%.4f\n",
                    total / static_cast<double>(sorted.size()), sorted[sorted.size() / 2],
                    sorted.back());
        for (int s = 0; s < tw::kFrameStepCount; ++s)
            std::printf("step_%s_ms=%.4f\n", FrameStepName(static_cast<tw::FrameStep>(s)),
                        timer.StepMean(s));
    }
    if (const tw::WindowHost* host = scene.Host(); host && host->GetRenderer()) {
        const tw::RenderStats& stats = host->GetRenderer()->Stats();
        std::printf(
            "draw_calls=%d\nrenderers_drawn=%d\nrenderers_culled=%d\n"
            "renderers_lod_skipped=%d\ninstanced_draws=%d\nsea_vertices=%d\n"
            "target=%dx%d\n",
            stats.drawCalls, stats.renderersDrawn, stats.renderersCulled,
            stats.renderersSkippedByLod, stats.instancedDraws, stats.seaVertices, stats.targetWidth,
            stats.targetHeight);
    }
    // Read while the scene is still alive, so the resident figure includes it. VmHWM is the peak
    // since the process began, with the writing of the save and the setup counted in.
    std::printf("rss_kb=%ld\nhwm_kb=%ld\n", ProcStatusKb("VmRSS:"), ProcStatusKb("VmHWM:"));
    std::fflush(stdout);
    return 0;
}
