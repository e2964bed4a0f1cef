/*
 * Keeps a cube of blocks, fills it with block data and turns it into one mesh for drawing and
 * collision. Maps and Store share the same Block objects: lookups by index go through Maps, loops
 * over the whole chunk through Store. Awake must have found the mesh before RefreshBlockMesh can
 * do anything, and CreateBlockMap or stored blocks must exist before a fill has any effect. Fills
 * do not touch the mesh, so RefreshBlockMesh has to follow them.
 */
#include "framework/voxel/BlockChunk.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/voxel/BlockChunkGeneratorMesh.h"

namespace Skerrow::Voxel {

namespace {

template <class T>
T* TakeOrAdd(tw::GameObject& rObject) {
    if (T* found = rObject.GetComponent<T>())
        return found;
    return rObject.AddComponent<T>();
}

}  // namespace

void BlockChunk::CreateBlockMap() {
    // Cleared before the size test, so an unusable Size leaves an empty chunk and not the old
    // blocks.
    Maps.clear();
    Store.clear();
    if (!SizeUsable()) {
        tw::Log::Error(tw::Format("BlockChunk: Size {0} is outside 1..{1}; no blocks are made",
                                  Size, kMaxSize));
        return;
    }
    const size_t count =
        static_cast<size_t>(Size) * static_cast<size_t>(Size) * static_cast<size_t>(Size);
    Maps.reserve(count);
    Store.reserve(count);
    for (int32_t i = 0; i < Size; ++i)
        for (int32_t j = 0; j < Size; ++j)
            for (int32_t k = 0; k < Size; ++k) {
                auto block = std::make_shared<Block>();
                // The push order must match the index formula in GetBlock. With Size 15, index {1,
                // 2, 3} lands at (1 * 15 + 2) * 15 + 3 = 258 and gets position {-6, -5, -4}.
                block->Position = IndexToPosition({i, j, k});
                Maps.push_back(block);
                Store.push_back(std::move(block));
            }
}

void BlockChunk::RestoreMaps() {
    if (Store.empty())
        return;
    // An unusable Size gives 0, which cannot equal the size of a non-empty Store, so it ends in
    // the error below.
    const size_t count = SizeUsable() ? static_cast<size_t>(Size) * static_cast<size_t>(Size) *
                                            static_cast<size_t>(Size)
                                      : 0;
    if (Store.size() != count) {
        tw::Log::Error(tw::Format("BlockChunk: {0} stored blocks do not fill a chunk of Size {1}",
                                  Store.size(), Size));
        // With Maps empty, GetBlock answers null instead of a block from the wrong cell. Store
        // keeps its blocks.
        Maps.clear();
        return;
    }
    Maps = Store;
    for (const std::shared_ptr<Block>& block : Store) {
        if (block != nullptr && block->RT != nullptr && block->Data != nullptr)
            block->RT->OnCreate(block->Data.get());
    }
}

void BlockChunk::FilFull(const std::shared_ptr<BlockData>& rData) {
    // All blocks share the one data object. Null empties them, which ends their run-time objects.
    for (const std::shared_ptr<Block>& block : Store) {
        if (block != nullptr)
            block->SetData(rData);
    }
}

void BlockChunk::FilPoint(const std::shared_ptr<BlockData>& rData) {
    FilFull(nullptr);
    // Position {0, 0, 0} is the centre cell: index {7, 7, 7} for Size 15.
    SetBlockDataFromPosition({0, 0, 0}, rData);
}

void BlockChunk::FilPlane(const std::shared_ptr<BlockData>& rData) {
    FilFull(nullptr);
    // The middle layer in y: for Size 15, the 225 blocks with index y 7, which is position y 0.
    const int32_t half = Size / 2;
    for (int32_t i = 0; i < Size; ++i)
        for (int32_t k = 0; k < Size; ++k) {
            if (Block* block = GetBlock({i, half, k}))
                block->SetData(rData);
        }
}

void BlockChunk::SetBlockDataFromPosition(const Vector3Int& rPosition,
                                          const std::shared_ptr<BlockData>& rData) {
    // A position outside the chunk is ignored; with Size 15 each axis runs from -7 to 7.
    if (Block* block = GetBlock(PositionToIndex(rPosition)))
        block->SetData(rData);
}

void BlockChunk::RefreshBlockMesh() {
    tw::Mesh* mesh = MeshData.Get();
    if (mesh == nullptr)
        return;
    BlockChunkGeneratorMesh generator(*this);
    for (size_t i = 0; i < Store.size(); ++i) {
        Block* block = Store[i].get();
        if (block == nullptr)
            continue;
        // The pick id is the index in Store. Null entries are skipped but still counted, so later
        // ids do not shift.
        generator.BeginBlock(*block, static_cast<int32_t>(i));
        block->GeneratorMesh(generator);
        generator.EndBlock();
    }

    // The old contents go first, since the new vertex list may be shorter than the one the old
    // triangles index.
    mesh->Clear();
    const std::vector<int32_t>& triangles = generator.Triangles();
    mesh->SetVertices(generator.Vertices());
    mesh->SetUVs(0, generator.UVs());
    if (generator.AllowPickData)
        mesh->SetUVs(1, generator.UV2s());
    // Chosen before the triangles are set. At 4 vertices a face, 16383 faces (65532 vertices)
    // still use 16-bit indices and 16384 faces (65536) need 32-bit ones.
    mesh->SetIndexFormat(generator.Vertices().size() > 65535 ? tw::IndexFormat::UInt32
                                                             : tw::IndexFormat::UInt16);
    mesh->SetTriangles(std::vector<uint32_t>(triangles.begin(), triangles.end()));
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();

    // Started before the swap, while Collider still names the old collider. The part after the
    // wait looks Collider up again and so reaches the new one.
    StartCoroutine(RefreshCollider(tw::Ref<BlockChunk>(this)));
    // The engine always runs the game, so the old collider goes at the end of the frame.
    if (tw::MeshCollider* old = Collider.Get())
        tw::Object::Destroy(old);
    tw::MeshCollider* collider = GetGameObject()->AddComponent<tw::MeshCollider>();
    // An added mesh collider here does not pick up the filter's mesh by itself.
    collider->SetSharedMesh(mesh);
    Collider = tw::Ref<tw::MeshCollider>(collider);

    if (tw::MeshRenderer* renderer = Renderer.Get())
        renderer->SetSharedMaterial(Data ? Data->AtlasMaterial.Get() : nullptr);
}

tw::Routine BlockChunk::RefreshCollider(tw::Ref<BlockChunk> rSelf) {
    if (BlockChunk* self = rSelf.Get()) {
        if (tw::MeshCollider* current = self->Collider.Get())
            current->SetEnabled(false);
    }
    // The chunk can be destroyed during the wait, so the routine holds a Ref and asks it again
    // afterwards instead of keeping the pointer.
    co_await tw::WaitForSeconds{0.1f};
    if (BlockChunk* self = rSelf.Get()) {
        if (tw::MeshCollider* collider = self->Collider.Get())
            collider->SetEnabled(true);
    }
}

void BlockChunk::Awake() {
    tw::GameObject& object = *GetGameObject();
    tw::MeshFilter* filter = TakeOrAdd<tw::MeshFilter>(object);
    Filter = tw::Ref<tw::MeshFilter>(filter);
    // A mesh already on the filter is reused, and RefreshBlockMesh rewrites it in place.
    tw::Mesh* mesh = filter->GetSharedMesh();
    if (mesh == nullptr) {
        mesh = tw::Mesh::Create("BlockChunk");
        filter->SetSharedMesh(mesh);
    }
    MeshData = tw::Ref<tw::Mesh>(mesh);
    tw::MeshRenderer* renderer = TakeOrAdd<tw::MeshRenderer>(object);
    Renderer = tw::Ref<tw::MeshRenderer>(renderer);
    Collider = tw::Ref<tw::MeshCollider>(TakeOrAdd<tw::MeshCollider>(object));
    // Without Data the renderer keeps its material here, whereas RefreshBlockMesh sets it to null.
    if (Data)
        renderer->SetSharedMaterial(Data->AtlasMaterial.Get());
    RestoreMaps();
}

void BlockChunk::OnValidate() {
    // 14 becomes 15, which leaves 7 blocks on each side of the centre. The range is not checked
    // here: 256 becomes 257, which CreateBlockMap refuses.
    if (Size % 2 == 0)
        Size += 1;
}

}  // namespace Skerrow::Voxel
