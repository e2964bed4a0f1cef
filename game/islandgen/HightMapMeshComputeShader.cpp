#include "game/islandgen/HightMapMeshComputeShader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"
#include "game/islandgen/Vertex.h"

namespace Skerrow::WorldGenerator {

namespace {
template <class SampleFn>
void WriteVertices(const tw::ComputeKernelArgs& args, const tw::ComputeRows& rows,
                   SampleFn sample) {
    tw::ComputeBuffer* out = args.GetBuffer("VertexResult");
    Vertex* vertices = out ? out->Elements<Vertex>() : nullptr;
    const int32_t n = args.GetInt("DensityPow2");
    if (vertices == nullptr || n < 2 || static_cast<int64_t>(n) * n > out->Count())
        return;
    const float size = args.GetFloat("Size");
    const float lo = args.GetFloat("HightMin");
    const float hi = args.GetFloat("HightMax");
    const float outside = args.GetFloat("RadiusOutsideHight");
    const float half = size * 0.5f;
    const float radius = args.GetFloat("Radius") * half;
    const float band = half - radius;
    const float last = static_cast<float>(n - 1);
    const int32_t width = std::min(rows.Width, n);
    for (int32_t r = rows.Begin; r < rows.End && r < rows.Height; ++r) {
        if (r >= n)
            continue;
        const float fr = static_cast<float>(r) / last;
        const float z = (fr - 0.5f) * size;
        for (int32_t c = 0; c < width; ++c) {
            const float fc = static_cast<float>(c) / last;
            const float x = (fc - 0.5f) * size;
            float h = tw::Mathf::Clamp(sample(fc, fr), lo, hi);
            const float d = std::sqrt(x * x + z * z);
            if (d > radius) {
                const float t = band > 0.0f ? tw::Mathf::Clamp01((d - radius) / band) : 1.0f;
                const float s = t * t * (3.0f - 2.0f * t);
                h = h + (outside - h) * s;
            }
            Vertex& v = vertices[static_cast<size_t>(r) * n + c];
            v.Position = {x, h, z, 1.0f};
            v.Normal = {0.0f, 1.0f, 0.0f, 0.0f};
            v.UV = {fc, fr};
        }
    }
}
}  // namespace

tw::ComputeShader* HightMapMeshComputeShader::Create() {
    tw::ComputeShader* shader = tw::ComputeShader::Create("HightMapMesh");
    shader->AddKernel("CSHightMapMesh", 8, 8, 1, &HightMapMeshComputeShader::CSHightMapMesh,
                      {"VertexResult"}, {"HightMap"});
    shader->AddKernel("CSHightMapMeshV2", 8, 8, 1, &HightMapMeshComputeShader::CSHightMapMeshV2,
                      {"VertexResult", "HightMapBuffer"});
    return shader;
}

void HightMapMeshComputeShader::CSHightMapMesh(const tw::ComputeKernelArgs& args,
                                               const tw::ComputeRows& rows) {
    const tw::Texture2D* map = args.GetTexture("HightMap");
    if (map == nullptr)
        return;
    WriteVertices(args, rows, [map](float u, float v) {
        return tw::ComputeKernelArgs::SampleLevel0(*map, u, v);
    });
}

void HightMapMeshComputeShader::CSHightMapMeshV2(const tw::ComputeKernelArgs& args,
                                                 const tw::ComputeRows& rows) {
    tw::ComputeBuffer* buffer = args.GetBuffer("HightMapBuffer");
    const int32_t size = args.GetInt("HightMapSize");
    const float* heights = buffer ? buffer->Elements<float>() : nullptr;
    if (heights == nullptr || size < 1 || static_cast<int64_t>(size) * size > buffer->Count())
        return;
    WriteVertices(args, rows, [heights, size](float u, float v) {
        return tw::ComputeKernelArgs::SampleGrid(heights, size, size, u, v);
    });
}

}  // namespace Skerrow::WorldGenerator
