#pragma once

#include <cstdint>

namespace Game::Tidewend {

// The progress of the two tutorial steps that lead through a quick slot.
enum class ECreateBuildingStep : int32_t { None = 0, SelectQuickItem = 1, Completed = 2 };

}  // namespace Game::Tidewend
