#pragma once

#include <string>
#include <vector>

namespace Game::Tidewend {

class GameData;
class GameSetting;

// Draws a sprite for every icon the tables name and registers it under that name, for the
// widgets' asynchronous sprite loads: items as a rounded tile in their type's colour with
// the whole name in white; perks as round badges in their group's colour with the name;
// craft types and equipment pairs as named tiles. An icon named twice is drawn once (the
// first row's look). Returns the names registered.
std::vector<std::string> RegisterIconSprites(const GameData& rData, const GameSetting& rSetting);

}  // namespace Game::Tidewend
