/*
 * Provides the height kernel as a C++ function that fills whole rows of the bound buffer through
 * the noise sampler. Create registers it under the name and group size that callers dispatch with.
 * Each call handles one range of rows and checks its own inputs, writing nothing when they do not
 * fit.
 */
#include "game/islandgen/HightMapComputeShader.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "game/islandgen/HightMapSampler.h"

namespace Skerrow {

tw::ComputeShader* HightMapComputeShader::Create() {
    tw::ComputeShader* shader = tw::ComputeShader::Create("HightMap");
    shader->AddKernel("CSHightMap", 8, 8, 1, &HightMapComputeShader::CSHightMap, {"HightMap"});
    return shader;
}

void HightMapComputeShader::CSHightMap(const tw::ComputeKernelArgs& args,
                                       const tw::ComputeRows& rows) {
    tw::ComputeBuffer* out = args.GetBuffer("HightMap");
    float* data = out ? out->Elements<float>() : nullptr;
    const int32_t size = args.GetInt("Size");
    // The product is taken in 64 bits: a Size of 50000 squares to 2500000000, too large for an
    // int32_t to compare with the element count.
    if (data == nullptr || size < 1 || static_cast<int64_t>(size) * size > out->Count())
        return;
    const std::vector<float>& offsets = args.GetFloats("OctaveOffsets");
    // An octave needs an x and a y, so the count is cut to the pairs present: 7 floats allow 3
    // octaves.
    const int32_t octaves =
        std::min<int32_t>(args.GetInt("Octaves"), static_cast<int32_t>(offsets.size() / 2));
    const HightMapSampler sampler(
        {size, octaves, args.GetFloat("Scale"), args.GetFloat("Persistence"),
         args.GetFloat("Lacunarity"), args.GetFloat("HightOffset"), args.GetFloat("HightScale")},
        offsets.data());
    // Rows are y = r % Height; only layer z = 0 and the threads inside the grid write. A
    // dispatch narrower than the grid writes nothing (whole rows are filled at once).
    const int32_t begin = std::min(rows.Begin, rows.Height);
    // With a Height of 24 and a Size of 20, rows 16 to 24 are cut to 16 to 20.
    const int32_t end = std::min({rows.End, rows.Height, size});
    if (begin >= end || rows.Width < size)
        return;
    const int64_t nonFinite = sampler.FillRows(data, begin, end);
    if (nonFinite > 0) {
        if (tw::ComputeBuffer* status = args.GetBuffer("NonFinite")) {
            // Calls for other rows may add to the same counter at the same time, hence the atomic
            // add.
            if (int32_t* count = status->Elements<int32_t>())
                std::atomic_ref<int32_t>(*count).fetch_add(
                    static_cast<int32_t>(std::min<int64_t>(nonFinite, INT32_MAX)));
        }
    }
}

}  // namespace Skerrow
