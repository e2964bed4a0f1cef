#pragma once

namespace Skerrow {

// How a text becomes bytes before it is hashed. Texts are UTF-8 inside the game; UTF8 is
// the default.
enum class TextEncoding {
    UTF8 = 0,
    // UTF-16, little-endian.
    Unicode = 1,
    // 7-bit; every other character becomes "?".
    ASCII = 2,
};

}  // namespace Skerrow
