#pragma once

namespace Game::Tidewend {

// "TreasureChest" (a brown box with a dark lid and a gold band), the same box locked
// ("TreasureChestLocked") and the burst of gold shown when one opens.
void RegisterChestTemplates();

}  // namespace Game::Tidewend
