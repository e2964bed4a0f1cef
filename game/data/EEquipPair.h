#pragma once

#include <cstdint>

namespace Game::Tidewend {

// The equipment slot a piece of gear fits.
enum class EEquipPair : int32_t {
    None = 0,
    Toukui = 1,
    Hujia = 2,
    Hutui = 3,
    Xiezi = 4,
    Hujian = 5,
    Shoutao = 6,
    Yaodai = 7,
    Hubi = 8,
    Jiezhi = 9,
    Xianglian = 10,
    Wuqi = 11,
};

}  // namespace Game::Tidewend
