#pragma once

#include "engine/render/ComputeShader.h"

namespace Skerrow {

// The compute shader of the height-map generator: kernel "CSHightMap", 8 x 8 threads per
// group, writing the buffer "HightMap" (Size x Size floats, row-major). It reads the ints
// "Size", "Octaves", the floats "Scale", "Persistence", "Lacunarity", "HightOffset",
// "HightScale" and the array "OctaveOffsets" (x0, y0, x1, y1, ...). An optional one-int
// buffer "NonFinite" counts the samples whose noise point was not finite.
class HightMapComputeShader {
  public:
    static tw::ComputeShader* Create();
    static void CSHightMap(const tw::ComputeKernelArgs& args, const tw::ComputeRows& rows);
};

}  // namespace Skerrow
