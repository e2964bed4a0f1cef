/*
 * Fills the inherited height grid in place by running one noise sampler over its rows, either on
 * the calling thread or split across a job system. The offsets are checked first, so a refused
 * call leaves both the heights and the dirty flag as they were.
 */
#include "game/islandgen/CPUHightMapGenerator.h"

#include <atomic>

#include "engine/core/Format.h"
#include "engine/core/JobSystem.h"
#include "engine/core/Log.h"
#include "game/islandgen/HightMapSampler.h"

namespace Skerrow {

void CPUHightMapGenerator::DoGenerator(const HightMapSetting& rSetting,
                                       const std::vector<tw::Vector2>& rOctaveOffset) {
    if (!CheckOffsets(rSetting, rOctaveOffset, "CPUHightMapGenerator"))
        return;
    const HightMapSampler sampler({Size(), rSetting.Octaves, rSetting.Scale, rSetting.Persistence,
                                   rSetting.Lacunarity, rSetting.HightOffset, rSetting.HightScale},
                                  rOctaveOffset);
    float* data = WritableData();
    int64_t nonFinite = 0;
    if (mJobs == nullptr) {
        nonFinite = sampler.FillRows(data, 0, Size());
    } else {
        // Blocks of rows can finish on different workers at once, so their counts are added
        // atomically. The total is read only after ParallelFor has handed out the rows.
        std::atomic<int64_t> count = 0;
        mJobs->ParallelFor(
            Size(), [&](int begin, int end) { count += sampler.FillRows(data, begin, end); });
        nonFinite = count.load();
    }
    if (nonFinite > 0)
        tw::Log::Error(
            tw::Format("CPUHightMapGenerator: {0} noise samples had a non-finite point "
                       "and count as 0 (Scale {1}, {2} octaves)",
                       nonFinite, rSetting.Scale, rSetting.Octaves));
    SetDataDirty();
}

}  // namespace Skerrow
