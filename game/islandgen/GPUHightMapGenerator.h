#pragma once

#include <memory>

#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeShader.h"
#include "game/islandgen/HightMapGenerator.h"
#include "game/islandgen/PerlinNoise2D.h"

namespace Skerrow {

// The height map computed by the kernel "CSHightMap" of a compute shader.
class GPUHightMapGenerator : public HightMapGenerator {
  public:
    GPUHightMapGenerator() = default;

    // Without a shader holding "CSHightMap" this logs an error and changes nothing.
    void DoGenerator(const HightMapSetting& rSetting,
                     const std::vector<tw::Vector2>& rOctaveOffset) override;

    // Assigned by the creator.
    tw::Ref<tw::ComputeShader> CSHightMap;
    // Made and not read: the kernel does the noise.
    PerlinNoise2D Noise;

  private:
    // Only while a dispatch runs.
    std::unique_ptr<tw::ComputeBuffer> mHightMap;
};

}  // namespace Skerrow
