/*
 * Translates between layer names and numbers by scanning a small fixed table, and combines named
 * layers into bit masks.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace tw {

namespace {
struct LayerName {
    int layer;
    std::string_view name;
};

constexpr std::array<LayerName, 12> kLayers{{
    {0, "Default"},
    {8, "ShipBuilding"},
    {9, "IslandCollider"},
    {10, "Island"},
    {11, "Monster"},
    {12, "MonsterShark"},
    {13, "Floating"},
    {14, "FloatingCollect"},
    {15, "BuildingTrack"},
    {16, "BuildingEditor"},
    {17, "Player"},
    {18, "Ship"},
}};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const LayerName& l : kLayers) {
        if (l.name == name)
            return l.layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const LayerName& l : kLayers) {
        if (l.layer == layer)
            return std::string(l.name);
    }
    return {};
}

namespace {
// Shared by both GetMask overloads. {"Player", "Ship"} gives 1 << 17 | 1 << 18, which is 393216; a
// repeated name changes nothing.
template <class Names>
int MaskOf(const Names& names) {
    int mask = 0;
    for (const auto& n : names) {
        int layer = LayerMask::NameToLayer(n);
        // The -1 of an unknown name must not reach the shift, since shifting by a negative amount
        // is undefined.
        if (layer >= 0)
            mask |= 1 << layer;
    }
    return mask;
}
}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    return MaskOf(names);
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    return MaskOf(names);
}

}  // namespace tw
