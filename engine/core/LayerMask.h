#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The layer names shared with the authored scenes, and masks of layers. This table is
// the one place where the numbers are fixed:
//   0 Default            8 ShipBuilding     9 IslandCollider   10 Island
//  11 Monster           12 MonsterShark    13 Floating         14 FloatingCollect
//  15 BuildingTrack     16 BuildingEditor  17 Player          18 Ship
// The numbers 1..7 are kept free for the engine's own layers.
struct LayerMask {
    int value = 0;

    static constexpr int kLayerCount = 32;

    // The layer of a name, or -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" for an unnamed or out-of-range one.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);

    bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value & (1 << layer)) != 0;
    }
};

}  // namespace tw
