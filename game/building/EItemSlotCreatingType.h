#pragma once

#include <cstdint>

namespace Game::Tidewend {

// Where a craft-queue entry stands.
enum class EItemSlotCreatingType : int32_t {
    Pending = 0,
    Creating = 1,
    Finished = 2,
};

}  // namespace Game::Tidewend
