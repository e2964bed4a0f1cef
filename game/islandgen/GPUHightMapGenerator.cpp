/*
 * Computes the height grid by passing the settings and octave offsets to a compute shader and
 * copying its output buffer back into the inherited array. The shader, the size and the offsets
 * are checked before any shader value is set. The heights are replaced only when the dispatch
 * reports success.
 */
#include "game/islandgen/GPUHightMapGenerator.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Skerrow {

void GPUHightMapGenerator::DoGenerator(const HightMapSetting& rSetting,
                                       const std::vector<tw::Vector2>& rOctaveOffset) {
    tw::ComputeShader* shader = CSHightMap.Get();
    if (shader == nullptr || !shader->HasKernel("CSHightMap")) {
        tw::Log::Error("GPUHightMapGenerator: no compute shader with the kernel CSHightMap");
        return;
    }
    if (Size() < 1) {
        tw::Log::Error("GPUHightMapGenerator: the height map has size 0; reset it first");
        return;
    }
    if (!CheckOffsets(rSetting, rOctaveOffset, "GPUHightMapGenerator"))
        return;
    shader->SetInt("Size", Size());
    shader->SetInt("Octaves", rSetting.Octaves);
    // A Scale of 0 or -2 reaches the kernel as 0.0001; positive values pass unchanged.
    shader->SetFloat("Scale", rSetting.Scale <= 0.0f ? 0.0001f : rSetting.Scale);
    shader->SetFloat("Persistence", rSetting.Persistence);
    shader->SetFloat("Lacunarity", rSetting.Lacunarity);
    shader->SetFloat("HightOffset", rSetting.HightOffset);
    shader->SetFloat("HightScale", rSetting.HightScale);
    // Flattened to x0, y0, x1, y1: two octaves give four floats. Offsets beyond the octave count
    // are left out.
    std::vector<float> offsets;
    for (int32_t k = 0; k < rSetting.Octaves; ++k) {
        offsets.push_back(rOctaveOffset[static_cast<size_t>(k)].x);
        offsets.push_back(rOctaveOffset[static_cast<size_t>(k)].y);
    }
    shader->SetFloats("OctaveOffsets", std::move(offsets));

    mHightMap.reset();
    mHightMap = std::make_unique<tw::ComputeBuffer>(Size() * Size(), 4);
    // The current heights go up first, so an element the kernel does not write comes back with its
    // old value.
    mHightMap->SetData(Data());
    tw::ComputeBuffer nonFinite(1, 4);
    const int kernel = shader->FindKernel("CSHightMap");
    shader->SetBuffer(kernel, "HightMap", mHightMap.get());
    shader->SetBuffer(kernel, "NonFinite", &nonFinite);
    // Rounded up (the kernel skips threads past the grid), so every row is written.
    const int groups = (Size() + 7) / 8;
    // A Size of 20 gives 27 / 8 = 3 groups, which is 24 threads a side at 8 per group.
    const bool ran = shader->Dispatch(kernel, groups, groups, 1);
    if (ran) {
        std::vector<float> data(Data().size());
        mHightMap->GetData(data);
        std::copy(data.begin(), data.end(), WritableData());
        std::vector<int32_t> count(1);
        nonFinite.GetData(count);
        if (count[0] > 0)
            tw::Log::Error(
                tw::Format("GPUHightMapGenerator: {0} noise samples had a non-finite "
                           "point and count as 0 (Scale {1}, {2} octaves)",
                           count[0], rSetting.Scale, rSetting.Octaves));
    }
    // Unbinding runs after a failed dispatch too: nonFinite ends with this call and mHightMap is
    // released next, so the shader must not keep pointers to them.
    shader->SetBuffer(kernel, "HightMap", nullptr);
    shader->SetBuffer(kernel, "NonFinite", nullptr);
    mHightMap->Release();
    mHightMap.reset();
    SetDataDirty();
}

}  // namespace Skerrow
