#pragma once

#include <cstdint>

namespace Game::Tidewend {

// What may carry an affix (a bit set). Equipment of pair p is matched by the bit 1 << p.
// The values are authored data and stay exactly as they are, odd ones included: Hujia
// shares Hujian's bit (no member has the value 4), and Zhuangbei is 2042, not 4094.
enum class EFXTarget : int32_t {
    Toukui = 2,
    Hujia = 32,
    Hutui = 8,
    Xiezi = 16,
    Hujian = 32,
    Shoutao = 64,
    Yaodai = 128,
    Hubi = 256,
    Jiezhi = 512,
    Xianglian = 1024,
    Zhuangbei = 2042,
    Wuqi = 2048,
    Monster = 1073741824,
    None = INT32_MIN,
    All = -1,
};

}  // namespace Game::Tidewend
