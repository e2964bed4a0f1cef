#pragma once

#include "game/islandgen/HightMapGenerator.h"
#include "game/islandgen/PerlinNoise2D.h"

namespace tw {
class JobSystem;
}

namespace Skerrow {

// The height map the islands use, computed on the processor.
class CPUHightMapGenerator : public HightMapGenerator {
  public:
    CPUHightMapGenerator() = default;

    void DoGenerator(const HightMapSetting& rSetting,
                     const std::vector<tw::Vector2>& rOctaveOffset) override;

    // Rows are split over these workers (null: the calling thread alone). The heights do not
    // depend on the choice.
    void SetJobSystem(tw::JobSystem* pJobs) { mJobs = pJobs; }

    PerlinNoise2D Noise;

  private:
    tw::JobSystem* mJobs = nullptr;
};

}  // namespace Skerrow
