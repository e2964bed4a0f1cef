/*
 * Keeps each row's data object in step with the class its TypeName names. A match keeps the object
 * and its sprites; otherwise a fresh one replaces it.
 */
#include "framework/voxel/VoxelSetting.h"

#include <memory>

#include "engine/reflect/TypeRegistry.h"

namespace Skerrow::Voxel {

void VoxelSetting::RefreshBlock() {
    const tw::TypeInfo* base = tw::TypeOf<BlockData>();
    for (VoxelBlock& row : DataTable) {
        const tw::TypeInfo* type =
            tw::TypeRegistry::Get().ResolveSubclass(row.TypeName, base, "VoxelSetting.DataTable");
        if (type == nullptr)
            continue;
        // Compares the exact class, so an object of a subclass is replaced too.
        if (row.Data != nullptr && tw::TypeOfObject(*row.Data) == type) {
            row.Data->Id = row.Id;
            continue;
        }
        std::unique_ptr<tw::Reflected> made(type->New());
        auto* data = dynamic_cast<BlockData*>(made.get());
        if (data == nullptr)
            continue;
        // Ownership moves only after the cast succeeds; until then the unique_ptr deletes the
        // object.
        made.release();
        row.Data = std::shared_ptr<BlockData>(data);
        row.Data->Id = row.Id;
    }
}

}  // namespace Skerrow::Voxel
