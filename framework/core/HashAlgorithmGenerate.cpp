/*
 * Turns a text or the contents of several files into one hexadecimal digest. Text is first
 * converted to the bytes of the chosen encoding, since the same text hashes differently in each;
 * file contents are hashed as raw bytes. Both paths feed a local wrapper that turns engine
 * failures into exceptions, and HexText comes last because it finishes the digest.
 */
#include "framework/core/HashAlgorithmGenerate.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/core/Digest.h"
#include "engine/core/Format.h"
#include "framework/core/ByteExtension.h"

namespace Skerrow {

namespace {

// The engine's digest, with this class's errors and hexadecimal form.
class Digest {
  public:
    explicit Digest(std::string_view name) : mDigest(name) {
        if (!mDigest.Valid()) {
            throw std::invalid_argument(
                tw::Format("HashAlgorithmGenerate: unknown hash algorithm \"{0}\"", name));
        }
    }

    void Update(const void* data, size_t size) {
        if (!mDigest.Update(data, size))
            throw std::runtime_error("HashAlgorithmGenerate: digest update failed");
    }

    std::string HexText() {
        std::vector<uint8_t> bytes = mDigest.Finish();
        if (bytes.empty())
            throw std::runtime_error("HashAlgorithmGenerate: digest final failed");
        return ByteExtension::ToHEXString(bytes);
    }

  private:
    tw::Digest mDigest;
};

// Decodes one UTF-8 sequence at i; malformed input gives U+FFFD and moves one byte on.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    auto cont = [&](size_t k) { return k < s.size() && (uint8_t(s[k]) & 0xC0) == 0x80; };
    uint8_t b = uint8_t(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    // The lead byte gives the length: 110xxxxx is 2, 1110xxxx is 3, 11110xxx is 4. A stray
    // continuation byte or other lead gives 0, which means malformed.
    int len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    char32_t cp = len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        if (!cont(i + k))
            len = 0;
    }
    if (len == 0) {
        ++i;
        return 0xFFFD;
    }
    // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
    for (int k = 1; k < len; ++k)
        cp = (cp << 6) | (uint8_t(s[i + k]) & 0x3F);
    // Smallest code point allowed per length, indexed by len. C0 80 decodes to 0, below 0x80, so
    // the overlong form is refused, as are surrogates and values past 0x10FFFF.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += size_t(len);
    return cp;
}

// UTF-8 passes through byte for byte, malformed input included. ASCII writes one '?' per code
// point from 0x80 up; any other encoding value gives UTF-16, low byte first, without a byte order
// mark.
std::string Encode(std::string_view text, TextEncoding encoding) {
    if (encoding == TextEncoding::UTF8)
        return std::string(text);
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size();) {
        char32_t cp = DecodeUtf8(text, i);
        if (encoding == TextEncoding::ASCII) {
            out += cp < 0x80 ? char(cp) : '?';
            continue;
        }
        auto unit = [&](char32_t u) {
            out += char(u & 0xFF);
            out += char((u >> 8) & 0xFF);
        };
        // Code points past 0xFFFF need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving
        // 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

}  // namespace

std::string HashAlgorithmGenerate::ByString(std::string_view rText, std::string_view rHashName,
                                            TextEncoding rEncoding) {
    Digest digest(rHashName);
    std::string bytes = Encode(rText, rEncoding);
    digest.Update(bytes.data(), bytes.size());
    return digest.HexText();
}

std::string HashAlgorithmGenerate::ByFile(std::string_view rHashName,
                                          std::span<const std::string> rFilenames) {
    return ByFile(rHashName, DefaultBufferSize, rFilenames);
}

std::string HashAlgorithmGenerate::ByFile(std::string_view rHashName, int nBufferSize,
                                          std::span<const std::string> rFilenames) {
    // Checked before the cast to size_t, which would turn a negative size into a huge one.
    if (nBufferSize <= 0) {
        throw std::invalid_argument(
            tw::Format("HashAlgorithmGenerate: buffer size {0} must be positive", nBufferSize));
    }
    Digest digest(rHashName);
    std::vector<char> buffer(static_cast<size_t>(nBufferSize));
    size_t filled = 0;
    // The buffer goes to the hash whenever it is full, across file boundaries, and the rest
    // at the end; the digest is the same for every buffer size.
    for (const std::string& name : rFilenames) {
        std::error_code error;
        std::ifstream in;
        // The error_code overload reports a missing path as false instead of throwing, so it ends
        // in the same exception as a directory.
        if (std::filesystem::is_regular_file(name, error))
            in.open(name, std::ios::binary);
        if (!in.is_open()) {
            throw std::runtime_error(
                tw::Format("HashAlgorithmGenerate: cannot read \"{0}\"", name));
        }
        while (in) {
            // Reads append behind what is left from the previous file. With a buffer of 4 and two
            // files of 3 bytes, the hash gets 4 bytes, then the last 2 after the loop.
            in.read(buffer.data() + filled, std::streamsize(buffer.size() - filled));
            filled += size_t(in.gcount());
            if (filled == buffer.size()) {
                digest.Update(buffer.data(), filled);
                filled = 0;
            }
        }
        // Reaching the end of a file also stops the loop, so only bad() marks a real read error.
        if (in.bad()) {
            throw std::runtime_error(
                tw::Format("HashAlgorithmGenerate: cannot read \"{0}\"", name));
        }
    }
    digest.Update(buffer.data(), filled);
    return digest.HexText();
}

}  // namespace Skerrow
