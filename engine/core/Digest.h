#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// A running message digest of a hash algorithm named as the crypto library knows it
// ("MD5", "SHA1", "SHA256", "SHA-512", ...; case does not matter). An unknown name or a
// library failure logs one error and leaves the digest invalid: updates do nothing and
// the result is empty.
class Digest {
  public:
    explicit Digest(std::string_view algorithm);
    ~Digest();
    Digest(Digest&&) noexcept;
    Digest& operator=(Digest&&) noexcept;

    bool Valid() const { return mState != nullptr; }
    // False (and the digest invalid from then on) when the library refuses the bytes.
    bool Update(const void* data, size_t size);
    bool Update(std::string_view bytes) { return Update(bytes.data(), bytes.size()); }
    // The digest's bytes; empty when invalid. The digest is used up: it is invalid after.
    std::vector<uint8_t> Finish();

    // Two lower-case hexadecimal digits per byte.
    static std::string Hex(std::span<const uint8_t> bytes);
    // The hexadecimal digest of `bytes`; empty for an unknown algorithm.
    static std::string HexOf(std::string_view algorithm, std::string_view bytes);

  private:
    struct State;
    std::unique_ptr<State> mState;
    std::string mAlgorithm;
};

}  // namespace tw
