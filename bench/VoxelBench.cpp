/*
 * Measures turning a chunk of blocks into a mesh, first the meshing pass alone and then the full
 * refresh with its collider. VoxelScene fills the chunk in one of three patterns, which decide how
 * many block faces lie open. Pass drives a generator over the chunk's store, and keeping that
 * generator lets its buffers be reused. The refresh benchmark goes through the chunk's own method
 * instead and splits its time with clock readings.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

#include "AllocationCount.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "framework/voxel/BlockChunk.h"
#include "framework/voxel/BlockChunkGeneratorMesh.h"
#include "framework/voxel/BlockSingleData.h"
#include "framework/voxel/VoxelRegistration.h"

namespace {

using Skerrow::Voxel::BlockChunk;
using Skerrow::Voxel::BlockChunkGeneratorMesh;

// The values travel as benchmark arguments and show up as numbers in the run names, so changing
// their order changes what fill:0, fill:1 and fill:2 mean.
enum class Fill { Full, Checkerboard, HalfRandom };

// A 32^3 chunk (Size set by code) of one single-sprite kind.
class VoxelScene {
  public:
    explicit VoxelScene(Fill fill)
        : app(tw::AppOptions{}, std::make_shared<tw::ManualTimeSource>()) {
        Skerrow::Voxel::RegisterVoxelTypes();
        tw::Texture2D* texture = tw::Texture2D::Create(64, 16, tw::TextureFormat::RGBA32, false);
        auto stone = std::make_shared<Skerrow::Voxel::BlockSingleData>();
        stone->Id = 1;
        // The sprite is the last of the four 16 pixel tiles in the 64 pixel wide texture, from x =
        // 48 to 64.
        stone->All = tw::Ref<tw::Sprite>(tw::Sprite::Create(texture, tw::Rect(48, 0, 16, 16)));
        chunk = tw::GameObject::Create("Chunk")->AddComponent<BlockChunk>();
        // The size has to be set before the block map is created, as the loop below reaches for
        // blocks up to index 31 on each axis.
        chunk->Size = 32;
        chunk->CreateBlockMap();
        // The fixed seed gives the same half random chunk on each run, so its face counts can be
        // compared.
        std::mt19937 random(7);
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                for (int z = 0; z < 32; ++z) {
                    // Of the 32768 blocks, the checkerboard fills 16384, no two of which share a
                    // face, so it has up to 98304 open faces. The generator is drawn from only in
                    // the random case.
                    const bool filled = fill == Fill::Full           ? true
                                        : fill == Fill::Checkerboard ? (x + y + z) % 2 == 0
                                                                     : (random() & 1u) != 0;
                    if (filled)
                        chunk->GetBlock({x, y, z})->SetData(stone);
                }
    }
    // The body of the destructor runs before the members are destroyed, so the render assets are
    // cleared while the application still exists.
    ~VoxelScene() { tw::RenderAssets::Clear(); }

    tw::LogCapture quiet;
    tw::Application app;
    BlockChunk* chunk = nullptr;
};

// One meshing pass over the chunk with a generator kept between passes.
void Pass(BlockChunk& chunk, BlockChunkGeneratorMesh& generator) {
    // Without the clear, each pass would add its faces to those of the last one.
    generator.Clear();
    for (size_t i = 0; i < chunk.Store.size(); ++i) {
        Skerrow::Voxel::Block& block = *chunk.Store[i];
        // The block's place in the store goes along as its index. Begin and end enclose the
        // block's own meshing call, so faces made between them belong to that block.
        generator.BeginBlock(block, static_cast<int32_t>(i));
        block.GeneratorMesh(generator);
        generator.EndBlock();
    }
}

// Goals on one core: full < 1 ms, checkerboard < 10 ms, half random < 8 ms, with no
// allocation after the first pass (allocs_after_first).
void BM_VoxelMesh32(benchmark::State& state) {
    VoxelScene scene(static_cast<Fill>(state.range(0)));
    BlockChunkGeneratorMesh generator(*scene.chunk);
    // This first pass grows the generator's buffers outside both the timing and the allocation
    // count.
    Pass(*scene.chunk, generator);
    const long long before = BenchAllocationCount();
    for (auto _ : state) {
        Pass(*scene.chunk, generator);
        benchmark::DoNotOptimize(generator.Vertices().data());
    }
    state.counters["allocs_after_first"] = static_cast<double>(BenchAllocationCount() - before);
    // Each face is a quad with four vertices of its own.
    state.counters["faces"] = static_cast<double>(generator.Vertices().size() / 4);
}
BENCHMARK(BM_VoxelMesh32)
    ->ArgName("fill")
    ->Arg(static_cast<int>(Fill::Full))
    ->Arg(static_cast<int>(Fill::Checkerboard))
    ->Arg(static_cast<int>(Fill::HalfRandom))
    ->Unit(benchmark::kMillisecond);

// Reported, no goal: the whole refresh (a new generator, the pass, the mesh's arrays,
// bounds and normals, the collider replaced) and the collider's tree built at the next
// physics sync.
void BM_VoxelRefreshBlockMesh32(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    VoxelScene scene(static_cast<Fill>(state.range(0)));
    double refresh = 0, collider = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        scene.chunk->RefreshBlockMesh();
        const auto meshed = Clock::now();
        // The collider's tree would otherwise be built at some later sync; asking for it here
        // gives it a time of its own.
        tw::PhysicsWorld::Get().SyncTransforms();
        const auto synced = Clock::now();
        refresh += std::chrono::duration<double, std::milli>(meshed - begin).count();
        collider += std::chrono::duration<double, std::milli>(synced - meshed).count();
        // The clock readings are already taken, so the frame below counts neither in the two
        // counters nor in the benchmark's time.
        state.PauseTiming();
        // The replaced collider goes at the end of the frame.
        scene.app.Frame();
        state.ResumeTiming();
    }
    // The sums are in milliseconds over all iterations; dividing gives the mean cost of one
    // refresh and one sync.
    const double n = static_cast<double>(state.iterations());
    state.counters["refresh_ms"] = refresh / n;
    state.counters["collider_tree_ms"] = collider / n;
}
BENCHMARK(BM_VoxelRefreshBlockMesh32)
    ->ArgName("fill")
    ->Arg(static_cast<int>(Fill::Full))
    ->Arg(static_cast<int>(Fill::HalfRandom))
    ->Unit(benchmark::kMillisecond);

}  // namespace
