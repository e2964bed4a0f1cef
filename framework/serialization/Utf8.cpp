/*
 * Walks the bytes once, jumping over runs of ASCII and judging each longer sequence by its lead
 * byte, which fixes its length and the range of its second byte. An empty input is valid.
 */
#include "framework/serialization/Utf8.h"

#include <cstring>

namespace Skerrow {

bool Utf8::IsValid(const uint8_t* p, size_t n) {
    size_t i = 0;
    while (i < n) {
        // Eight ASCII bytes at a time: the common case of names and keys.
        while (i + 8 <= n) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            if (w & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        uint8_t b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint8_t lo = 0x80, hi = 0xBF;  // range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            // E0 80 80 would be an overlong zero; its second byte 0x80 is below 0xA0, so it is
            // refused.
            if (b == 0xE0)
                lo = 0xA0;
            else if (b == 0xED)
                hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            if (b == 0xF0)
                lo = 0x90;
            else if (b == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        // A sequence cut off by the end fails here, before its missing bytes are read: E2 82
        // leaves 2 bytes where 3 are needed.
        if (n - i < len)
            return false;
        if (p[i + 1] < lo || p[i + 1] > hi)
            return false;
        for (size_t k = 2; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += len;
    }
    return true;
}

}  // namespace Skerrow
