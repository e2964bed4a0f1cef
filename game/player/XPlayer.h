#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Game::Tidewend {

class MPlayer;
class PropertiesPlayer;

// A view of the player module for inspection: the module's own lists and property
// object, not copies, so it always shows their current state.
struct XPlayer {
    MPlayer* mPlayer = nullptr;
    std::vector<int32_t>* UnlockItems = nullptr;
    std::vector<int32_t>* UnlockCraftItems = nullptr;
    std::shared_ptr<PropertiesPlayer> Properties;

    static XPlayer From(MPlayer& rPlayer);
};

}  // namespace Game::Tidewend
