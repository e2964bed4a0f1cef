/*
 * Exercises blocks, chunks and the voxel setting: how data creates run-time objects, how a chunk
 * keeps Store and Maps in step, and what refreshing its mesh does to the collider. A recording
 * data kind and its run-time class log each hook call into one global list, which tests compare
 * with the expected sequence. Because that list and the object counter are shared, the fixture
 * resets both before each test. Mesh results are checked by vertex count, at four vertices per
 * visible face. Size limits and the table's data replacement are covered by parameterised rows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/serialize/ComponentCopy.h"
#include "framework/voxel/Block.h"
#include "framework/voxel/BlockChunk.h"
#include "framework/voxel/BlockDataTypes.h"
#include "framework/voxel/BlockRTSingle.h"
#include "framework/voxel/BlockRuntimeImplAttribute.h"
#include "framework/voxel/BlockSideData.h"
#include "framework/voxel/BlockSingleData.h"
#include "tests/framework/voxel/VoxelTestSupport.h"

namespace Skerrow::Voxel::testing {
namespace {

// Every hook call of every recording run-time object, as "<object> <hook> <data id>".
std::vector<std::string> gHooks;

// Logs its hooks under a number that reflects creation order. The number tells a reused object
// from a newly made one, which the data id alone could not.
class RecordingRT : public BlockRT {
  public:
    // The increment comes first, so the first object after a reset is rt1.
    RecordingRT() : mNumber(++sMade) {}
    void OnCreate(const BlockData* rData) override { Note("OnCreate", rData); }
    void OnDestroy() override { Note("OnDestroy", nullptr); }
    void OnUpdate(const BlockData* rData) override { Note("OnUpdate", rData); }
    static inline int sMade = 0;

  private:
    // The id is appended only when data is given. OnDestroy receives none, so its entry reads like
    // "rt2 OnDestroy".
    void Note(const char* hook, const BlockData* data) {
        gHooks.push_back("rt" + std::to_string(mNumber) + " " + hook +
                         (data ? " " + std::to_string(data->Id) : ""));
    }
    int mNumber;
};

class RecordingData : public BlockData {};
// Carries no attribute of its own: its base's names the run-time class.
class DerivedSingleData : public BlockSingleData {};

// Links RecordingData to RecordingRT through the attribute. DerivedSingleData is registered with
// its base but no attribute, so finding its run-time class requires a walk up to BlockSingleData.
void RegisterTestKinds() {
    tw::Class<RecordingRT>("Skerrow.Voxel.Tests.RecordingRT").Base<BlockRT>();
    tw::Class<RecordingData>("Skerrow.Voxel.Tests.RecordingData")
        .Base<BlockData>()
        .Attr<BlockRuntimeImplAttribute>(tw::TypeOf<RecordingRT>());
    tw::Class<DerivedSingleData>("Skerrow.Voxel.Tests.DerivedSingleData").Base<BlockSingleData>();
}

class VoxelChunkTest : public VoxelTest {
  public:
    void SetUp() override {
        VoxelTest::SetUp();
        RegisterTestKinds();
        // Reset after the base set-up, so nothing logged or counted there leaks into the test.
        gHooks.clear();
        RecordingRT::sMade = 0;
    }
    // Fresh data with the given id, which then shows up in the log.
    static std::shared_ptr<RecordingData> Recording(int id) {
        auto d = std::make_shared<RecordingData>();
        d->Id = id;
        return d;
    }
};

// Two blocks of data make rt1 and rt2, and rt1 gets no OnDestroy when it is replaced. Setting null
// is what ends an object.
TEST_F(VoxelChunkTest, SetDataMakesReplacesAndEndsRunTimeObjectsAsItsHooksSay) {
    Block block;
    block.SetData(Recording(1));
    // A new kind replaces the object without ending the old one.
    block.SetData(Recording(2));
    // Runs OnCreate again on the existing object: the log repeats rt2 and no rt3 appears.
    block.Restore();
    // No data ends the current object.
    block.SetData(nullptr);
    EXPECT_EQ(nullptr, block.RT);
    EXPECT_EQ(Block::EmptyId, block.BlockId());
    // With no object left, a second null must add nothing to the log.
    block.SetData(nullptr);
    const std::vector<std::string> want = {"rt1 OnCreate 1", "rt2 OnCreate 2", "rt2 OnCreate 2",
                                           "rt2 OnDestroy"};
    EXPECT_EQ(want, gHooks);
}

TEST_F(VoxelChunkTest, TheRunTimeClassIsFoundOnABaseOfTheDataClass) {
    Block block;
    block.SetData(std::make_shared<DerivedSingleData>());
    // The cast checks the concrete class, as the block holds its object through a base pointer.
    EXPECT_NE(nullptr, dynamic_cast<BlockRTSingle*>(block.RT.get()));
    // A kind naming no run-time class leaves none.
    block.SetData(std::make_shared<BlockData>());
    EXPECT_EQ(nullptr, block.RT);
    EXPECT_NE(nullptr, block.Data);
}

TEST_F(VoxelChunkTest, ALoadedChunkRebuildsItsMapFromStoreAndRecreatesItsObjects) {
    // A Store as a load leaves it, before the component's creation.
    tw::GameObject* object = tw::GameObject::Create("Loaded");
    // Kept inactive so that the component's creation waits for SetActive(true), after Store has
    // been prepared.
    object->SetActive(false);
    auto* chunk = object->AddComponent<BlockChunk>();
    chunk->Size = 3;
    chunk->CreateBlockMap();
    chunk->Store[4]->SetData(Recording(7));
    chunk->Store[20]->Data = Recording(8);  // data without an object: no hook
    // Leaves Store filled and Maps empty, the state the rebuild has to start from. The log is
    // cleared next, so that it holds just the hooks of the activation.
    chunk->Maps.clear();
    gHooks.clear();
    object->SetActive(true);
    // Still rt1: the object already in the block gets its OnCreate again and no second one is
    // made. Block 20 has data but no object and stays silent.
    EXPECT_EQ(std::vector<std::string>{"rt1 OnCreate 7"}, gHooks);
    ASSERT_EQ(27u, chunk->Maps.size());
    // With size 3, store index 4 is 0 * 9 + 1 * 3 + 1, which is map index (0, 1, 1).
    EXPECT_EQ(chunk->Store[4].get(), chunk->GetBlock({0, 1, 1}));
    EXPECT_NE(nullptr, chunk->MeshData.Get());
    EXPECT_NE(nullptr, chunk->Filter.Get());
    EXPECT_EQ(chunk->MeshData.Get(), chunk->Filter->GetSharedMesh());
    EXPECT_NE(nullptr, chunk->Renderer.Get());
    EXPECT_NE(nullptr, chunk->Collider.Get());
}

TEST_F(VoxelChunkTest, ACopiedChunkMeshesLikeItsOriginal) {
    // The installed hooks are process-wide, so the previous ones are kept here and put back at the
    // end of the test.
    const tw::ComponentCopyHooks hooks = tw::InstalledComponentCopyHooks();
    tw::InstallFieldCopyHooks();
    tw::GameObject* original = tw::GameObject::CreateTemplate("ChunkTemplate");
    auto* chunk = original->AddComponent<BlockChunk>();
    chunk->Data = tw::Ref<VoxelSetting>(&setting);
    chunk->Size = 5;
    chunk->CreateBlockMap();
    chunk->FilPlane(Stone());
    // Index 0 is the corner (-2, -2, -2), two layers below the plane at y = 0, so it covers none
    // of the plane's faces.
    chunk->Store[0]->SetData(Recording(3));
    gHooks.clear();
    tw::GameObject* copy = tw::Instantiate(original);
    ASSERT_NE(nullptr, copy);
    auto* copied = copy->GetComponent<BlockChunk>();
    ASSERT_NE(nullptr, copied);
    ASSERT_EQ(125u, copied->Maps.size());
    // The copy's own blocks, its run-time objects made again.
    EXPECT_NE(chunk->Store[0].get(), copied->Store[0].get());
    // The template's block made rt1, so rt2 shows that the copy got an object of its own.
    EXPECT_EQ(std::vector<std::string>{"rt2 OnCreate 3"}, gHooks);
    EXPECT_NE(nullptr, copied->MeshData.Get());
    copied->RefreshBlockMesh();
    // A 5 by 5 plane shows 25 top, 25 bottom and 4 * 5 side faces, 70 in total. The recording
    // block in the corner adds none.
    EXPECT_EQ(70 * 4, copied->MeshData->VertexCount());
    tw::InstallComponentCopyHooks(hooks);
}

// For size 15 the half is 7, and an index is the position plus 7 on each axis: -7 maps to 0 and 7
// to 14.
TEST_F(VoxelChunkTest, IndexingRunsFromMinusHalfToHalf) {
    BlockChunk* chunk = Chunk(15);
    EXPECT_EQ((Vector3Int{0, 0, 0}), chunk->PositionToIndex({-7, -7, -7}));
    EXPECT_EQ((Vector3Int{-7, 0, 7}), chunk->IndexToPosition({0, 7, 14}));
    EXPECT_TRUE(chunk->IsValidIndex({14, 0, 14}));
    EXPECT_FALSE(chunk->IsValidIndex({15, 0, 0}));
    EXPECT_FALSE(chunk->IsValidIndex({0, -1, 0}));
    // Store runs x outermost, then y, then z.
    ASSERT_EQ(3375u, chunk->Store.size());
    // A step in z moves one entry, a step in y moves 15, and a step in x moves 15 * 15 = 225.
    EXPECT_EQ((Vector3Int{-7, -7, -6}), chunk->Store[1]->Position);
    EXPECT_EQ((Vector3Int{-7, -6, -7}), chunk->Store[15]->Position);
    EXPECT_EQ((Vector3Int{-6, -7, -7}), chunk->Store[225]->Position);
}

// An odd size has a centre block with equal halves around it. 16 becomes 17 with a half of 8, so
// position 8 maps to the last index 16 and position 9 falls outside. A second validation must
// leave 17 alone.
TEST_F(VoxelChunkTest, AnEvenSizeBecomesOddInTheEditor) {
    BlockChunk* chunk = Chunk(15);
    chunk->Size = 16;
    chunk->OnValidate();
    EXPECT_EQ(17, chunk->Size);
    chunk->CreateBlockMap();
    EXPECT_TRUE(chunk->IsValidIndex(chunk->PositionToIndex({8, 0, 0})));
    EXPECT_FALSE(chunk->IsValidIndex(chunk->PositionToIndex({9, 0, 0})));
    chunk->OnValidate();
    EXPECT_EQ(17, chunk->Size);
}

// One row of the size test; blocks is the count expected in both Store and Maps.
struct SizeCase {
    const char* name;
    int32_t size;
    size_t blocks;
};

const SizeCase kSizes[] = {
    {"Zero", 0, 0},
    {"Negative", -3, 0},
    {"PastTheLimit", 256, 0},
    {"One", 1, 1},
};

class VoxelSizeTest : public VoxelChunkTest, public ::testing::WithParamInterface<SizeCase> {};

// Filling and refreshing still run on a chunk without blocks and must give an empty mesh. The
// single block of size 1 shows its six faces, 6 * 4 = 24 vertices.
TEST_P(VoxelSizeTest, ASizeOutsideOneTo255MakesNoBlocksWithAnError) {
    const SizeCase& c = GetParam();
    BlockChunk* chunk = Chunk(c.size);
    EXPECT_EQ(c.blocks, chunk->Store.size());
    EXPECT_EQ(c.blocks, chunk->Maps.size());
    // A refused size logs exactly one error, an accepted one logs none.
    EXPECT_EQ(c.blocks == 0 ? 1 : 0, log.Count(tw::LogLevel::Error));
    chunk->FilFull(Stone());
    chunk->RefreshBlockMesh();
    EXPECT_EQ(static_cast<int>(c.blocks) * 24, chunk->MeshData->VertexCount());
}

// The row names become part of the test names, so they must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, VoxelSizeTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoxelChunkTest, FillsSetTheBlocksTheyName) {
    BlockChunk* chunk = Chunk(15);
    // Lists the positions that hold data in Store order, which is why the results below can be
    // compared as whole vectors.
    auto filled = [chunk] {
        std::vector<Vector3Int> out;
        for (const auto& b : chunk->Store)
            if (b->Data != nullptr)
                out.push_back(b->Position);
        return out;
    };
    // One full layer, 15 * 15 = 225 blocks, with y = 0 throughout.
    chunk->FilPlane(Stone());
    std::vector<Vector3Int> plane = filled();
    EXPECT_EQ(225u, plane.size());
    for (const Vector3Int& p : plane)
        EXPECT_EQ(0, p.y);
    // The plane is gone afterwards: a fill also clears the blocks it does not name.
    chunk->FilPoint(Stone());
    EXPECT_EQ(std::vector<Vector3Int>{(Vector3Int{0, 0, 0})}, filled());
    chunk->FilFull(Stone());
    EXPECT_EQ(3375u, filled().size());
    chunk->FilFull(nullptr);
    chunk->SetBlockDataFromPosition({7, -7, 3}, Stone());
    // The half of 15 is 7, so x = 8 lies outside and the call must change nothing.
    chunk->SetBlockDataFromPosition({8, 0, 0}, Stone());
    EXPECT_EQ(std::vector<Vector3Int>{(Vector3Int{7, -7, 3})}, filled());
}

// Follows one refresh through the frames after it: the old collider is disabled at once and
// destroyed later, and the new one takes over the mesh.
TEST_F(VoxelChunkTest, RefreshReplacesTheColliderAndEnablesTheNewOneAfterATenthOfASecond) {
    BlockChunk* chunk = Chunk(5);
    chunk->FilPlane(Stone());
    tw::MeshCollider* first = chunk->Collider.Get();
    ASSERT_NE(nullptr, first);
    // The raw pointer dangles once the collider is destroyed, while the Ref then yields null, so
    // the check after the frame goes through the Ref.
    const tw::Ref<tw::MeshCollider> firstRef(first);
    chunk->RefreshBlockMesh();
    tw::MeshCollider* second = chunk->Collider.Get();
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    // Destruction is merely queued at this point, so the old collider can still be queried. These
    // checks have to come before the next frame.
    EXPECT_FALSE(first->IsEnabled());
    EXPECT_TRUE(first->IsDestroyQueued());
    EXPECT_EQ(chunk->MeshData.Get(), second->GetSharedMesh());
    EXPECT_EQ(setting.AtlasMaterial.Get(), chunk->Renderer->GetSharedMaterial());
    Frame();
    EXPECT_EQ(nullptr, firstRef.Get());
    // The plane's top at y = 0.5 is hit from above.
    tw::RaycastHit hit;
    // Blocks are centred on their positions, so the top of the layer at y = 0 lies half a unit
    // higher. The ray starts well above it and points straight down.
    ASSERT_TRUE(tw::Physics::Raycast({0.2f, 10, 0.3f}, {0, -1, 0}, hit));
    EXPECT_FLOAT_EQ(0.5f, hit.point.y);
    EXPECT_EQ(second, hit.collider);
    Frame(0.1);
    EXPECT_TRUE(second->IsEnabled());
    // Repeated refreshes must not pile up colliders on the object.
    EXPECT_EQ(1, chunk->GetGameObject()->GetComponents<tw::MeshCollider>().size());
}

// With the mesh reference emptied, the refresh has to stop before it touches the collider: same
// object, still enabled.
TEST_F(VoxelChunkTest, RefreshWithoutAMeshDoesNothing) {
    BlockChunk* chunk = Chunk(3);
    chunk->FilFull(Stone());
    tw::MeshCollider* collider = chunk->Collider.Get();
    chunk->MeshData = tw::Ref<tw::Mesh>();
    chunk->RefreshBlockMesh();
    EXPECT_EQ(collider, chunk->Collider.Get());
    EXPECT_TRUE(collider->IsEnabled());
}

// Names are compared in full, namespace included.
TEST_F(VoxelChunkTest, TheTypeListHoldsTheDataKinds) {
    const auto& names = BlockDataTypes::TypeFullNames();
    for (const char* kind : {"Skerrow.Voxel.BlockSingleData", "Skerrow.Voxel.BlockSideData",
                             "Skerrow.Voxel.BlockCustomData", "Skerrow.Voxel.BlockPrefabData"})
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), kind)) << kind;
}

// One table row before and after validation. The replaced flag counts only when the type name
// resolves, since the test returns early otherwise.
struct RefreshCase {
    const char* name;
    std::string typeName;
    // What the row holds before: none, the exact class, or a subclass of it.
    enum class Before { None, Exact, Subclass } before;
    bool replaced;
    bool resolved;
};

// The exact class is kept, while a subclass is replaced even though it would convert to the named
// type. The last two rows fail differently: one names an unknown class, the other a class that is
// not block data.
const RefreshCase kRefresh[] = {
    {"NoDataYet", "Skerrow.Voxel.BlockSideData", RefreshCase::Before::None, true, true},
    {"ExactClassKept", "Skerrow.Voxel.BlockSingleData", RefreshCase::Before::Exact, false, true},
    {"SubclassReplaced", "Skerrow.Voxel.BlockSingleData", RefreshCase::Before::Subclass, true,
     true},
    {"OtherKindReplaced", "Skerrow.Voxel.BlockSideData", RefreshCase::Before::Exact, true, true},
    {"UnknownNameSkipped", "Skerrow.Voxel.NoSuchData", RefreshCase::Before::Exact, false, false},
    {"NotAKindSkipped", "Skerrow.Voxel.VoxelSetting", RefreshCase::Before::None, false, false},
};

class VoxelRefreshBlockTest : public VoxelChunkTest,
                              public ::testing::WithParamInterface<RefreshCase> {};

// Validates a table with a single row and checks what became of its data.
TEST_P(VoxelRefreshBlockTest, MakesOrKeepsEachRowsDataWithTheRowsId) {
    const RefreshCase& c = GetParam();
    VoxelSetting table;
    std::shared_ptr<BlockData> before;
    if (c.before == RefreshCase::Before::Exact)
        before = std::make_shared<BlockSingleData>();
    else if (c.before == RefreshCase::Before::Subclass)
        before = std::make_shared<DerivedSingleData>();
    if (before)
        before->Id = 1;
    // The row's id 42 differs from the data's id 1, so the last check shows that data which is
    // kept receives the row's id too.
    table.DataTable = {{42, c.typeName, before}};
    table.OnValidate();
    const std::shared_ptr<BlockData>& after = table.DataTable[0].Data;
    EXPECT_EQ(c.resolved ? 0 : 1, log.Count(tw::LogLevel::Error));
    // An unresolved name logs one error and leaves the row as it was, whether it held data or
    // null.
    if (!c.resolved) {
        EXPECT_EQ(before, after);
        return;
    }
    ASSERT_NE(nullptr, after);
    EXPECT_EQ(c.replaced, after != before);
    // Compares the object's dynamic class by name, which tells BlockSingleData from its subclass.
    EXPECT_EQ(c.typeName, tw::TypeOfObject(*after)->FullName());
    EXPECT_EQ(42, after->Id);
}

INSTANTIATE_TEST_SUITE_P(Rows, VoxelRefreshBlockTest, ::testing::ValuesIn(kRefresh),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Skerrow::Voxel::testing
