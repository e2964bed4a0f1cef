#pragma once

#include <cstdint>
#include <typeinfo>

#include "engine/core/Object.h"

namespace Skerrow::Voxel {

// The saved record of a block kind.
class BlockData : public tw::Reflected {
  public:
    int32_t Id = 0;

    // This data as kind T, or null. The exact class is tested first: meshing asks once
    // per block.
    template <class T>
    static const T* As(const BlockData* rData) {
        if (rData == nullptr)
            return nullptr;
        if (typeid(*rData) == typeid(T))
            return static_cast<const T*>(rData);
        return dynamic_cast<const T*>(rData);
    }
};

}  // namespace Skerrow::Voxel
