/*
 * Tells processor work (0) from graphics work (1) as 32-bit values.
 */
#pragma once

#include <cstdint>

namespace Skerrow::WorldGenerator {

enum class EProcessType : int32_t {
    CPU = 0,
    GPU = 1,
};

}  // namespace Skerrow::WorldGenerator
