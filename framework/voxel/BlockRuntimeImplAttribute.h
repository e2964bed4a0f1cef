#pragma once

#include "engine/reflect/Attribute.h"
#include "engine/reflect/TypeInfo.h"

namespace Skerrow::Voxel {

// Names the run-time class a block-kind data class makes; subclasses inherit it.
class BlockRuntimeImplAttribute : public tw::Attribute {
  public:
    BlockRuntimeImplAttribute() = default;
    explicit BlockRuntimeImplAttribute(const tw::TypeInfo* rRuntimeImplType)
        : ImplType(rRuntimeImplType) {}

    const tw::TypeInfo* ImplType = nullptr;
};

}  // namespace Skerrow::Voxel
