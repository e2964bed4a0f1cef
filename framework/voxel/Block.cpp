/*
 * Ties a block's data to its run-time object. SetData finds the run-time class through an
 * attribute on the data's class and makes the object, Restore repeats OnCreate on the object
 * already there, and GeneratorMesh hands meshing over to it. A block without a run-time object
 * adds nothing to the mesh.
 */
#include "framework/voxel/Block.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/voxel/BlockRuntimeImplAttribute.h"

namespace Skerrow::Voxel {

namespace {

// The run-time object rData's class names, or null.
std::shared_ptr<BlockRT> MakeRuntime(const BlockData& rData) {
    const tw::TypeInfo* type = tw::TypeOfObject(rData);
    const BlockRuntimeImplAttribute* impl =
        type != nullptr ? type->GetAttribute<BlockRuntimeImplAttribute>(true) : nullptr;
    if (impl == nullptr)
        return nullptr;
    const tw::TypeInfo* rt = impl->ImplType;
    if (rt == nullptr || !rt->IsAssignableTo(tw::TypeOf<BlockRT>()) || !rt->CanCreate()) {
        tw::Log::Error(
            tw::Format("Block: {0} names no run-time class that can be made", type->FullName()));
        return nullptr;
    }
    std::unique_ptr<tw::Reflected> made(rt->New());
    auto* block = dynamic_cast<BlockRT*>(made.get());
    if (block == nullptr)
        return nullptr;
    // Ownership leaves the unique_ptr only after the cast has succeeded; a failed cast returns
    // above and the object is deleted.
    made.release();
    return std::shared_ptr<BlockRT>(block);
}

}  // namespace

void Block::SetData(std::shared_ptr<BlockData> rData) {
    // Stored first, because OnCreate is given a pointer to the object that Data keeps alive.
    Data = std::move(rData);
    std::shared_ptr<BlockRT> made = Data ? MakeRuntime(*Data) : nullptr;
    if (made != nullptr) {
        RT = std::move(made);
        RT->OnCreate(Data.get());
        return;
    }
    if (RT != nullptr) {
        // RT is already null and Data already new while OnDestroy runs; the local keeps the old
        // object alive until the call ends.
        std::shared_ptr<BlockRT> old = std::move(RT);
        old->OnDestroy();
    }
}

void Block::Restore() {
    if (RT != nullptr && Data != nullptr)
        RT->OnCreate(Data.get());
}

void Block::GeneratorMesh(BlockGeneratorMesh& rGeneratorMesh) {
    if (RT != nullptr)
        RT->GeneratorMesh(rGeneratorMesh, Data.get());
}

}  // namespace Skerrow::Voxel
