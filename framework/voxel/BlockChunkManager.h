#pragma once

#include "engine/core/Behaviour.h"

namespace Skerrow::Voxel {

// The place of a future chunk manager: it does nothing at start or per frame yet.
class BlockChunkManager : public tw::Behaviour {};

}  // namespace Skerrow::Voxel
