/*
 * Runs compute kernels on the processor: Dispatch() checks a kernel's bindings, turns the group
 * counts into rows of threads and lets the job system call the kernel function on ranges of those
 * rows. Ints, floats and arrays belong to the whole shader, while buffers and textures are bound
 * to one kernel. A kernel must therefore be added before its bindings are set, and the bindings it
 * declares must be in place before the dispatch. Kernels read their inputs through arguments that
 * point at the shader's own maps.
 */
#include "engine/render/ComputeShader.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/JobSystem.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"

namespace tw {

namespace {
// A null map counts as empty. The result points into the map itself, so it must not be kept while
// entries are changed.
template <class Map>
auto Lookup(const Map* map, std::string_view name) -> const typename Map::mapped_type* {
    if (map == nullptr)
        return nullptr;
    auto it = map->find(name);
    return it == map->end() ? nullptr : &it->second;
}
}  // namespace

int ComputeKernelArgs::GetInt(std::string_view name) const {
    // A name that was not set reads as 0 without an error, which a kernel cannot tell from a 0
    // that was set. GetFloat() behaves the same way.
    const int* v = Lookup(mInts, name);
    return v ? *v : 0;
}

float ComputeKernelArgs::GetFloat(std::string_view name) const {
    const float* v = Lookup(mFloats, name);
    return v ? *v : 0.0f;
}

const std::vector<float>& ComputeKernelArgs::GetFloats(std::string_view name) const {
    static const std::vector<float> kEmpty;
    const std::vector<float>* v = Lookup(mArrays, name);
    return v ? *v : kEmpty;
}

ComputeBuffer* ComputeKernelArgs::GetBuffer(std::string_view name) const {
    ComputeBuffer* const* v = Lookup(mBuffers, name);
    // An unbound name, a null binding and a released buffer all give null, so Dispatch() covers
    // the three with one test.
    return (v && *v && (*v)->IsValid()) ? *v : nullptr;
}

const Texture2D* ComputeKernelArgs::GetTexture(std::string_view name) const {
    const Ref<Texture2D>* v = Lookup(mTextures, name);
    return v ? v->Get() : nullptr;
}

float ComputeKernelArgs::SampleLevel0(const Texture2D& texture, float u, float v) {
    // The data size must match exactly, because SampleGrid() gets only a pointer and indexes by
    // width and height.
    if (texture.GetFormat() != TextureFormat::RFloat ||
        texture.FloatData().size() != static_cast<size_t>(texture.Width()) * texture.Height())
        return 0.0f;
    return SampleGrid(texture.FloatData().data(), texture.Width(), texture.Height(), u, v);
}

float ComputeKernelArgs::SampleGrid(const float* values, int w, int h, float u, float v) {
    if (values == nullptr || w < 1 || h < 1 || !std::isfinite(u) || !std::isfinite(v))
        return 0.0f;
    // Texel centres sit at (i + 0.5) / w.
    const float px = u * static_cast<float>(w) - 0.5f;
    const float py = v * static_cast<float>(h) - 0.5f;
    // With w = 4 and u = 0.5, px is 1.5, so texels 1 and 2 are blended with tx = 0.5. At u = 0, px
    // is -0.5 and the pair -1 and 0 clamps to 0 and 0, which repeats the edge texel.
    const float fx0 = std::floor(px);
    const float fy0 = std::floor(py);
    const float tx = px - fx0;
    const float ty = py - fy0;
    // Clamps while still in float, because casting a coordinate beyond the int range is undefined.
    // NaN would pass both comparisons, which is why it is turned away at the top.
    auto clampIndex = [](float f, int n) {
        if (f < 0.0f)
            return 0;
        if (f > static_cast<float>(n - 1))
            return n - 1;
        return static_cast<int>(f);
    };
    const size_t x0 = static_cast<size_t>(clampIndex(fx0, w));
    const size_t x1 = static_cast<size_t>(clampIndex(fx0 + 1.0f, w));
    const size_t y0 = static_cast<size_t>(clampIndex(fy0, h));
    const size_t y1 = static_cast<size_t>(clampIndex(fy0 + 1.0f, h));
    const size_t stride = static_cast<size_t>(w);
    const float a = values[y0 * stride + x0];
    const float b = values[y0 * stride + x1];
    const float c = values[y1 * stride + x0];
    const float d = values[y1 * stride + x1];
    // Blends along x within each of the two rows, then along y between them.
    const float bottom = a + (b - a) * tx;
    const float top = c + (d - c) * tx;
    return bottom + (top - bottom) * ty;
}

ComputeShader* ComputeShader::Create(std::string name) {
    auto* shader = RenderAssets::Adopt(std::unique_ptr<ComputeShader>(new ComputeShader()));
    shader->SetName(std::move(name));
    return shader;
}

int ComputeShader::AddKernel(std::string name, int groupX, int groupY, int groupZ, KernelFn fn,
                             std::vector<std::string> buffers, std::vector<std::string> textures) {
    // An empty function is refused here because Dispatch() calls it without testing it.
    if (groupX < 1 || groupY < 1 || groupZ < 1 || !fn) {
        Log::Error(Format("ComputeShader '{0}': kernel '{1}' needs a function and groups of at "
                          "least 1 x 1 x 1 threads",
                          GetName(), name),
                   this);
        return -1;
    }
    Kernel k;
    k.Name = std::move(name);
    k.Group[0] = groupX;
    k.Group[1] = groupY;
    k.Group[2] = groupZ;
    k.Fn = std::move(fn);
    k.NeedsBuffers = std::move(buffers);
    k.NeedsTextures = std::move(textures);
    mKernels.push_back(std::move(k));
    // The index is the kernel's handle in later calls. Kernels are appended, so earlier indices
    // stay right. Names are not checked for duplicates, and FindKernel() returns the first match.
    return static_cast<int>(mKernels.size()) - 1;
}

bool ComputeShader::HasKernel(std::string_view name) const {
    for (const Kernel& k : mKernels)
        if (k.Name == name)
            return true;
    return false;
}

int ComputeShader::FindKernel(std::string_view name) const {
    for (size_t i = 0; i < mKernels.size(); ++i)
        if (mKernels[i].Name == name)
            return static_cast<int>(i);
    Log::Error(Format("ComputeShader '{0}': no kernel '{1}'", GetName(), name), this);
    return -1;
}

ComputeShader::Kernel* ComputeShader::KernelAt(int kernel, const char* what) {
    if (kernel < 0 || kernel >= static_cast<int>(mKernels.size())) {
        Log::Error(Format("ComputeShader '{0}': {1} on kernel {2}, which does not exist", GetName(),
                          what, kernel),
                   this);
        return nullptr;
    }
    // Points into mKernels, so it should not be kept across AddKernel(), which may move the
    // kernels.
    return &mKernels[static_cast<size_t>(kernel)];
}

bool ComputeShader::GetKernelThreadGroupSizes(int kernel, int& x, int& y, int& z) const {
    // Cleared first, so a caller that ignores the result sees zeros instead of old sizes.
    x = y = z = 0;
    if (kernel < 0 || kernel >= static_cast<int>(mKernels.size())) {
        Log::Error(
            Format("ComputeShader '{0}': no kernel {1} for its group sizes", GetName(), kernel),
            this);
        return false;
    }
    const Kernel& k = mKernels[static_cast<size_t>(kernel)];
    x = k.Group[0];
    y = k.Group[1];
    z = k.Group[2];
    return true;
}

void ComputeShader::SetInt(std::string_view name, int value) {
    mInts.insert_or_assign(std::string(name), value);
}

void ComputeShader::SetFloat(std::string_view name, float value) {
    mFloats.insert_or_assign(std::string(name), value);
}

void ComputeShader::SetFloats(std::string_view name, std::vector<float> values) {
    mArrays.insert_or_assign(std::string(name), std::move(values));
}

void ComputeShader::SetBuffer(int kernel, std::string_view name, ComputeBuffer* buffer) {
    // Stores the plain pointer without owning the buffer: it must outlive the binding, since a
    // later dispatch calls IsValid() through it.
    if (Kernel* k = KernelAt(kernel, "a buffer binding"))
        k->Buffers.insert_or_assign(std::string(name), buffer);
}

void ComputeShader::SetTexture(int kernel, std::string_view name, Texture2D* texture) {
    if (Kernel* k = KernelAt(kernel, "a texture binding"))
        k->Textures.insert_or_assign(std::string(name), Ref<Texture2D>(texture));
}

bool ComputeShader::Dispatch(int kernel, int gx, int gy, int gz) {
    Kernel* k = KernelAt(kernel, "a dispatch");
    if (k == nullptr)
        return false;
    // Zero groups are allowed and end as a successful dispatch that runs nothing.
    if (gx < 0 || gy < 0 || gz < 0) {
        Log::Error(Format("ComputeShader '{0}': kernel '{1}' dispatched with {2} x {3} x {4} "
                          "groups",
                          GetName(), k->Name, gx, gy, gz),
                   this);
        return false;
    }
    ComputeKernelArgs args;
    args.mInts = &mInts;
    args.mFloats = &mFloats;
    args.mArrays = &mArrays;
    args.mBuffers = &k->Buffers;
    args.mTextures = &k->Textures;
    // The declared bindings are checked before a single row runs, so a missing one cannot leave
    // output half written.
    for (const std::string& name : k->NeedsBuffers) {
        if (args.GetBuffer(name) == nullptr) {
            Log::Error(Format("ComputeShader '{0}': kernel '{1}' has no valid buffer '{2}'",
                              GetName(), k->Name, name),
                       this);
            return false;
        }
    }
    for (const std::string& name : k->NeedsTextures) {
        if (args.GetTexture(name) == nullptr) {
            Log::Error(Format("ComputeShader '{0}': kernel '{1}' has no texture '{2}'", GetName(),
                              k->Name, name),
                       this);
            return false;
        }
    }
    // The z layers are stacked into one range of rows. Groups of 8 x 8 x 1 dispatched 4 x 2 x 3
    // times give width 32, height 16 and 48 rows; row 20 is y = 4 in layer 1. The first factor is
    // widened because two ints can multiply past the int range.
    const int64_t width = int64_t(gx) * k->Group[0];
    const int64_t height = int64_t(gy) * k->Group[1];
    const int64_t rows = height * gz * k->Group[2];
    if (width > INT32_MAX || rows > INT32_MAX) {
        Log::Error(Format("ComputeShader '{0}': kernel '{1}' dispatched with too many threads",
                          GetName(), k->Name),
                   this);
        return false;
    }
    if (width == 0 || rows == 0)
        return true;
    JobSystem& jobs = mJobs ? *mJobs : JobSystem::Shared();
    const KernelFn& fn = k->Fn;
    // Only rows are divided among jobs, so the kernel loops over the full width itself and finds y
    // as row % height and z as row / height. Ranges may run at the same time, so a kernel must not
    // write what another row writes. The lambda captures locals by reference and relies on
    // ParallelFor() returning after the last range is done.
    jobs.ParallelFor(static_cast<int>(rows), [&](int begin, int end) {
        fn(args, ComputeRows{begin, end, static_cast<int>(width), static_cast<int>(height)});
    });
    return true;
}

}  // namespace tw
