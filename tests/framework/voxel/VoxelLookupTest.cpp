#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/voxel/Block.h"
#include "framework/voxel/BlockChunk.h"
#include "framework/voxel/BlockChunkGeneratorMesh.h"
#include "tests/framework/voxel/VoxelTestSupport.h"

namespace Skerrow::Voxel::testing {
namespace {

// Gives the chunk generator's own answers through the overridable lookup, so that every
// neighbour is asked for the slow way; counts the questions.
class OverridingGenerator : public BlockChunkGeneratorMesh {
  public:
    explicit OverridingGenerator(BlockChunk& rChunk) : BlockChunkGeneratorMesh(rChunk) {}

    Block* GetBlock(const Vector3Int& rPositon) const override {
        ++Lookups;
        return BlockChunkGeneratorMesh::GetBlock(rPositon);
    }

    mutable int64_t Lookups = 0;
};

void Pass(BlockChunk& rChunk, BlockGeneratorMesh& rGenerator) {
    rGenerator.Clear();
    for (size_t i = 0; i < rChunk.Store.size(); ++i) {
        Block& block = *rChunk.Store[i];
        rGenerator.BeginBlock(block, static_cast<int32_t>(i));
        block.GeneratorMesh(rGenerator);
        rGenerator.EndBlock();
    }
}

struct LookupCase {
    const char* name;
    uint32_t seed;
    int32_t size;
    // Percent of cells holding one of the atlas kinds, a prefab, or a kind of id 0.
    int kinds, prefab, zeroId;
    // The size the chunk has when meshed, when it differs from the one its map was made at.
    int32_t meshedSize = 0;
};

const LookupCase kLookups[] = {
    {"HalfFilledOdd", 11, 9, 50, 0, 0},
    {"HalfFilledEven", 12, 8, 50, 0, 0},
    {"DenseWithPrefabsAndZeroIds", 13, 11, 70, 10, 10},
    {"SparseEven", 14, 16, 15, 5, 5},
    {"Full", 15, 7, 100, 0, 0},
    {"OneCell", 16, 1, 100, 0, 0},
    // The map no longer fills the cube: every neighbour goes through the lookup.
    {"MapMadeAtALargerSize", 17, 9, 60, 5, 5, 7},
    {"MapMadeAtASmallerSize", 18, 7, 60, 5, 5, 9},
};

class VoxelLookupTest : public VoxelTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(VoxelLookupTest, TheChunkGeneratorMeshesLikeOneWhoseLookupIsOverridden) {
    const LookupCase& c = GetParam();
    const std::shared_ptr<BlockData> prefab = PrefabKind(9);
    const std::shared_ptr<BlockData> zero = ZeroIdStone();
    const std::shared_ptr<BlockData> kinds[] = {Stone(), Kind(VoxelTestAtlas::MeadowBlock),
                                                Kind(VoxelTestAtlas::GrassBlock),
                                                Kind(VoxelTestAtlas::DirtBlock)};
    BlockChunk* chunk = Chunk(c.size);
    std::mt19937 random(c.seed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<size_t> kind(0, 3);
    for (const std::shared_ptr<Block>& block : chunk->Store) {
        const int roll = percent(random);
        block->SetData(roll < c.kinds                         ? kinds[kind(random)]
                       : roll < c.kinds + c.prefab            ? prefab
                       : roll < c.kinds + c.prefab + c.zeroId ? zero
                                                              : nullptr);
    }
    if (c.meshedSize != 0)
        chunk->Size = c.meshedSize;

    BlockChunkGeneratorMesh fast(*chunk);
    OverridingGenerator slow(*chunk);
    // Twice, so that a second pass of a kept generator is compared too.
    for (int pass = 0; pass < 2; ++pass) {
        Pass(*chunk, fast);
        slow.Lookups = 0;
        Pass(*chunk, slow);
        // Every block but the empty and prefab ones asks for its six neighbours.
        int64_t asking = 0;
        for (const std::shared_ptr<Block>& block : chunk->Store)
            asking += block->Data != nullptr && block->Data != prefab ? 1 : 0;
        EXPECT_EQ(6 * asking, slow.Lookups) << "pass " << pass;
        ASSERT_FALSE(slow.Vertices().empty());
        EXPECT_EQ(slow.Vertices(), fast.Vertices()) << "pass " << pass;
        EXPECT_EQ(slow.UVs(), fast.UVs()) << "pass " << pass;
        EXPECT_EQ(slow.UV2s(), fast.UV2s()) << "pass " << pass;
        EXPECT_EQ(slow.Triangles(), fast.Triangles()) << "pass " << pass;
    }
}

INSTANTIATE_TEST_SUITE_P(Fills, VoxelLookupTest, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoxelTest, APassSeesBlocksChangedSinceTheLastOne) {
    BlockChunk* chunk = Chunk(5);
    chunk->FilFull(Stone());
    BlockChunkGeneratorMesh generator(*chunk);
    Pass(*chunk, generator);
    EXPECT_EQ(6u * 25 * 4, generator.Vertices().size());
    // Hollowing out the centre shows the six faces around it.
    chunk->SetBlockDataFromPosition({0, 0, 0}, nullptr);
    Pass(*chunk, generator);
    EXPECT_EQ((6u * 25 + 6) * 4, generator.Vertices().size());
}

TEST_F(VoxelTest, ACopyOfAGeneratorMidPassAnswersFromItsOwnIds) {
    BlockChunk* chunk = Chunk(3);
    chunk->FilFull(Stone());
    auto original = std::make_unique<BlockChunkGeneratorMesh>(*chunk);
    original->BeginBlock(*chunk->GetBlock({1, 1, 1}), 13);
    BlockChunkGeneratorMesh copy(*original);
    original.reset();
    EXPECT_EQ(VoxelTestAtlas::StoneBlock, copy.RightBlockId());
    EXPECT_FALSE(copy.IsTopEmpty());
}

}  // namespace
}  // namespace Skerrow::Voxel::testing
