/*
 * Builds upper-case hex text by table lookup, reserving two characters per byte, the most a single
 * byte can add.
 */
#include "framework/core/ByteExtension.h"

namespace Skerrow {

std::string ByteExtension::ToHEXString(std::span<const uint8_t> rSelf) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(rSelf.size() * 2);
    for (uint8_t b : rSelf) {
        if (b >= 0x10)
            out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

}  // namespace Skerrow
