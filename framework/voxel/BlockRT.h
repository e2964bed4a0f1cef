#pragma once

#include "engine/core/Object.h"

namespace Skerrow::Voxel {

class BlockData;
class BlockGeneratorMesh;

// The run-time object of a block; every hook does nothing here.
class BlockRT : public tw::Reflected {
  public:
    virtual void GeneratorMesh(BlockGeneratorMesh& rGeneratorMesh, const BlockData* rData) {
        (void)rGeneratorMesh;
        (void)rData;
    }
    virtual void OnCreate(const BlockData* rData) { (void)rData; }
    virtual void OnDestroy() {}
    virtual void OnUpdate(const BlockData* rData) { (void)rData; }
};

}  // namespace Skerrow::Voxel
