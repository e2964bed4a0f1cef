/*
 * Runs compute kernels written as C++ functions and checks how they are found, bound, dispatched
 * and spread over workers, along with the buffers and textures they use. IdShader supplies a
 * shader whose WriteIds kernel fills a square grid with values that depend on the thread's
 * position, so a misplaced or skipped thread shows up in the data. A test sets the named values
 * and binds the buffer first, then dispatches, then reads the buffer back. A kernel's declared
 * buffers and textures must be bound, or Dispatch returns false and logs an error.
 */
#include "engine/render/ComputeShader.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/core/JobSystem.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace tw::testing {
namespace {

class ComputeShaderTest : public RenderTest {};

// Writes a value of its thread id, skipping threads past "Size" as kernels must.
void WriteIds(const ComputeKernelArgs& args, const ComputeRows& rows) {
    const int size = args.GetInt("Size");
    const float scale = args.GetFloat("Scale");
    const std::vector<float>& add = args.GetFloats("Add");
    float* out = args.GetBuffer("Out")->Elements<float>();
    for (int r = rows.Begin; r < rows.End; ++r) {
        // The row index can run past the height of the grid, so it is folded back: with a height
        // of 16, row 18 has y = 2.
        const int y = r % rows.Height;
        if (y >= size)
            continue;
        // Without the limit on x, a thread at x = 13 in a grid of 13 would write into the start of
        // the next row; without the one on y, rows 13 to 15 would write past the end of the
        // buffer.
        for (int x = 0; x < rows.Width && x < size; ++x)
            out[y * size + x] = static_cast<float>(y * 1000 + x) * scale + add[0];
    }
}

ComputeShader* IdShader() {
    ComputeShader* shader = ComputeShader::Create("Ids");
    // Takes index 0, so that finding WriteIds must give 1 and cannot pass by returning a default
    // of 0.
    shader->AddKernel("Other", 1, 1, 1, [](const ComputeKernelArgs&, const ComputeRows&) {});
    // The last list names the buffers that must be valid before Dispatch will run the kernel.
    shader->AddKernel("WriteIds", 8, 8, 1, WriteIds, {"Out"});
    return shader;
}

TEST_F(ComputeShaderTest, KernelsAreFoundByNameWithTheirGroupSizes) {
    ComputeShader* shader = IdShader();
    const int k = shader->FindKernel("WriteIds");
    EXPECT_EQ(1, k);
    int x = 0, y = 0, z = 0;
    EXPECT_TRUE(shader->GetKernelThreadGroupSizes(k, x, y, z));
    EXPECT_EQ(8, x);
    EXPECT_EQ(8, y);
    EXPECT_EQ(1, z);
    // An unknown name gives -1 and a logged error.
    EXPECT_EQ(-1, shader->FindKernel("Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ComputeShader 'Ids': no kernel 'Missing'"));
}

TEST_F(ComputeShaderTest, RoundedUpGroupsWriteAGridThatIsNotAMultipleOfTheGroup) {
    ComputeShader* shader = IdShader();
    const int k = shader->FindKernel("WriteIds");
    const int size = 13;
    shader->SetInt("Size", size);
    shader->SetFloat("Scale", 0.5f);
    shader->SetFloats("Add", {3.0f});
    ComputeBuffer buffer(size * size, 4);
    // The smallest value the kernel writes here is 3, so a cell left at -1 was never reached.
    std::vector<float> data(size * size, -1.0f);
    ASSERT_TRUE(buffer.SetData(data));
    shader->SetBuffer(k, "Out", &buffer);
    // Rounding up gives (13 + 7) / 8 = 2 groups a side, hence 16 x 16 threads for 13 x 13 cells.
    // The cell x = 2, y = 1 then holds 1002 * 0.5 + 3 = 504.
    ASSERT_TRUE(shader->Dispatch(k, (size + 7) / 8, (size + 7) / 8, 1));
    ASSERT_TRUE(buffer.GetData(data));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            ASSERT_EQ(static_cast<float>(y * 1000 + x) * 0.5f + 3.0f, data[y * size + x])
                << x << "," << y;
}

TEST_F(ComputeShaderTest, OneAndEightWorkersGiveTheSameBuffer) {
    // Five groups of 8 make 40 threads a side, enough to cover 37. The buffer and the job system
    // end with the call, so the result is copied out first.
    auto run = [](int workers) {
        JobSystem jobs(workers);
        ComputeShader* shader = IdShader();
        shader->SetJobSystem(&jobs);
        const int k = shader->FindKernel("WriteIds");
        shader->SetInt("Size", 37);
        shader->SetFloat("Scale", 0.25f);
        shader->SetFloats("Add", {1.0f});
        ComputeBuffer buffer(37 * 37, 4);
        shader->SetBuffer(k, "Out", &buffer);
        EXPECT_TRUE(shader->Dispatch(k, 5, 5, 1));
        std::vector<float> out(37 * 37);
        EXPECT_TRUE(buffer.GetData(out));
        return out;
    };
    // Exact equality is fair because a cell's value depends on its position alone, not on which
    // worker computed it or when.
    EXPECT_EQ(run(1), run(8));
}

TEST_F(ComputeShaderTest, AMissingOrReleasedBufferStopsTheDispatch) {
    ComputeShader* shader = IdShader();
    const int k = shader->FindKernel("WriteIds");
    EXPECT_FALSE(shader->Dispatch(k, 1, 1, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "ComputeShader 'Ids': kernel 'WriteIds' has no valid buffer 'Out'"));
    ComputeBuffer buffer(64, 4);
    shader->SetBuffer(k, "Out", &buffer);
    // Released after it was bound: Dispatch must look at the buffer's present state, not at its
    // state when SetBuffer was called.
    buffer.Release();
    EXPECT_FALSE(shader->Dispatch(k, 1, 1, 1));
    EXPECT_FALSE(shader->Dispatch(7, 1, 1, 1));
    EXPECT_FALSE(shader->Dispatch(k, -1, 1, 1));
}

TEST_F(ComputeShaderTest, BufferAccessChecksElementSizeAndLength) {
    ComputeBuffer buffer(4, 8);
    EXPECT_FALSE(buffer.SetData(std::vector<float>(4)));   // 4-byte elements into 8
    EXPECT_FALSE(buffer.SetData(std::vector<double>(5)));  // longer than the buffer
    // Fewer elements than the buffer holds are accepted. The two not written read back as 0, which
    // replaces the -1 placed in the vector below.
    EXPECT_TRUE(buffer.SetData(std::vector<double>{1.0, 2.0}));
    std::vector<double> back(4, -1.0);
    EXPECT_TRUE(buffer.GetData(back));
    EXPECT_EQ((std::vector<double>{1.0, 2.0, 0.0, 0.0}), back);
    // Typed access gives null when the element size differs, here 4 bytes asked for and 8 stored.
    EXPECT_EQ(nullptr, buffer.Elements<float>());
    ComputeBuffer bad(0, 4);
    EXPECT_FALSE(bad.IsValid());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "ComputeBuffer: 0 elements of 4 bytes is not possible"));
}

struct SampleCase {
    const char* name;
    float u, v;
    float expected;
};

class ComputeSampleTest : public RenderTest, public ::testing::WithParamInterface<SampleCase> {};

// 2 x 2 texels: bottom row 0, 10; top row 20, 30.
TEST_P(ComputeSampleTest, SamplesLevelZeroBilinearlyBetweenTexelCentres) {
    const SampleCase& c = GetParam();
    Texture2D* t = Texture2D::Create(2, 2, TextureFormat::RFloat, true);
    ASSERT_TRUE(t->SetPixelData({0.0f, 10.0f, 20.0f, 30.0f}));
    t->Apply();
    // Compared exactly, since the coordinates, weights and texel values of these cases are all
    // exact in binary.
    EXPECT_EQ(c.expected, ComputeKernelArgs::SampleLevel0(*t, c.u, c.v));
}

// With two texels a side the centres lie at 0.25 and 0.75. The middle averages all four, (0 + 10 +
// 20 + 30) / 4 = 15, and halfway along the bottom row gives (0 + 10) / 2 = 5. Coordinates outside
// the picture are clamped, so (2, -1) lands on the last texel of the bottom row, 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeSampleTest,
    ::testing::Values(SampleCase{"FirstTexelCentre", 0.25f, 0.25f, 0.0f},
                      SampleCase{"LastTexelCentre", 0.75f, 0.75f, 30.0f},
                      SampleCase{"Middle", 0.5f, 0.5f, 15.0f},
                      SampleCase{"HalfwayAlongTheBottomRow", 0.5f, 0.25f, 5.0f},
                      SampleCase{"ClampedBelowTheFirstCentre", 0.0f, 0.0f, 0.0f},
                      SampleCase{"ClampedPastTheEdge", 2.0f, -1.0f, 10.0f},
                      SampleCase{"NonFiniteGivesZero", std::bit_cast<float>(0x7FC00000u), 0.5f,
                                 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComputeShaderTest, ABoundTextureReadsAsWrittenAndAMissingOneStopsTheDispatch) {
    ComputeShader* shader = ComputeShader::Create("Tex");
    // The two lists after the function name the buffers and the textures the kernel needs.
    const int k = shader->AddKernel("Copy", 1, 1, 1,
                                    [](const ComputeKernelArgs& args, const ComputeRows&) {
                                        args.GetBuffer("Out")->Elements<float>()[0] =
                                            ComputeKernelArgs::SampleLevel0(
                                                *args.GetTexture("Height"), 0.5f, 0.5f);
                                    },
                                    {"Out"}, {"Height"});
    ComputeBuffer out(1, 4);
    shader->SetBuffer(k, "Out", &out);
    EXPECT_FALSE(shader->Dispatch(k, 1, 1, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "ComputeShader 'Tex': kernel 'Copy' has no texture 'Height'"));
    Texture2D* t = Texture2D::Create(1, 1, TextureFormat::RFloat, false);
    // Apply is not called on this texture: the kernel reads the values as SetPixelData left them.
    ASSERT_TRUE(t->SetPixelData({4.5f}));
    shader->SetTexture(k, "Height", t);
    EXPECT_TRUE(shader->Dispatch(k, 1, 1, 1));
    std::vector<float> back(1);
    EXPECT_TRUE(out.GetData(back));
    EXPECT_EQ(4.5f, back[0]);
}

}  // namespace
}  // namespace tw::testing
