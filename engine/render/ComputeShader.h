#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/Texture2D.h"

namespace tw {

class JobSystem;

// The rows of dispatch threads one worker runs: flattened row r is y = r % Height and
// z = r / Height; every row has Width threads in x (group count x group size).
struct ComputeRows {
    int Begin = 0;
    int End = 0;
    int Width = 0;
    int Height = 0;
};

// What a kernel reads while it runs: the shader's values and the kernel's bindings.
// Absent names read as 0, an empty array or null.
class ComputeKernelArgs {
  public:
    int GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    const std::vector<float>& GetFloats(std::string_view name) const;
    ComputeBuffer* GetBuffer(std::string_view name) const;
    const Texture2D* GetTexture(std::string_view name) const;

    // Level 0 of a float texture, bilinear between texel centres, clamped at the edges;
    // (u, v) = (0, 0) is the first texel's corner. Rows run from the bottom up.
    static float SampleLevel0(const Texture2D& texture, float u, float v);
    // The same read over a row-major grid of width x height floats (a structured buffer).
    static float SampleGrid(const float* values, int width, int height, float u, float v);

  private:
    friend class ComputeShader;
    const std::map<std::string, int, std::less<>>* mInts = nullptr;
    const std::map<std::string, float, std::less<>>* mFloats = nullptr;
    const std::map<std::string, std::vector<float>, std::less<>>* mArrays = nullptr;
    const std::map<std::string, ComputeBuffer*, std::less<>>* mBuffers = nullptr;
    const std::map<std::string, Ref<Texture2D>, std::less<>>* mTextures = nullptr;
};

// A compute shader whose kernels are C++ functions run on the processor. Kernels are found
// by name; values (ints, floats, float arrays) belong to the shader, buffers and textures
// to one kernel. A kernel must skip threads past its own grid: dispatches cover whole groups.
class ComputeShader final : public Object {
  public:
    using KernelFn = std::function<void(const ComputeKernelArgs& args, const ComputeRows& rows)>;

    static ComputeShader* Create(std::string name = "ComputeShader");

    // The buffers and textures the kernel needs are checked before each dispatch.
    // Group sizes below 1 are refused (error, -1). Returns the kernel's index.
    int AddKernel(std::string name, int groupX, int groupY, int groupZ, KernelFn fn,
                  std::vector<std::string> buffers = {}, std::vector<std::string> textures = {});
    // -1 (with an error) when no kernel has that name.
    int FindKernel(std::string_view name) const;
    bool HasKernel(std::string_view name) const;
    bool GetKernelThreadGroupSizes(int kernel, int& x, int& y, int& z) const;

    void SetInt(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetFloats(std::string_view name, std::vector<float> values);
    // The buffer is not owned; it must stay valid until the dispatches that use it are done.
    void SetBuffer(int kernel, std::string_view name, ComputeBuffer* buffer);
    void SetTexture(int kernel, std::string_view name, Texture2D* texture);

    // Runs every thread of gx x gy x gz groups, split by rows over the job system. Returns
    // false (with an error) for an unknown kernel, negative counts or a missing binding.
    bool Dispatch(int kernel, int gx, int gy, int gz);

    // Null uses the shared pool.
    void SetJobSystem(JobSystem* jobs) { mJobs = jobs; }

  private:
    ComputeShader() = default;

    struct Kernel {
        std::string Name;
        int Group[3] = {1, 1, 1};
        KernelFn Fn;
        std::vector<std::string> NeedsBuffers;
        std::vector<std::string> NeedsTextures;
        std::map<std::string, ComputeBuffer*, std::less<>> Buffers;
        std::map<std::string, Ref<Texture2D>, std::less<>> Textures;
    };
    Kernel* KernelAt(int kernel, const char* what);

    std::vector<Kernel> mKernels;
    std::map<std::string, int, std::less<>> mInts;
    std::map<std::string, float, std::less<>> mFloats;
    std::map<std::string, std::vector<float>, std::less<>> mArrays;
    JobSystem* mJobs = nullptr;
};

}  // namespace tw
