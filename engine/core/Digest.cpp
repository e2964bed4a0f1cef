/*
 * Hashes bytes in steps through OpenSSL's EVP interface. The constructor stores mState only once
 * the context has started, so a null mState marks an invalid digest, and Update and Finish test it
 * first. Finish, like a refused Update, drops the state and so ends the digest's use.
 */
#include "engine/core/Digest.h"

#include <openssl/evp.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace tw {

namespace {
struct MdDeleter {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};
struct CtxDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
}  // namespace

struct Digest::State {
    std::unique_ptr<EVP_MD, MdDeleter> md;
    std::unique_ptr<EVP_MD_CTX, CtxDeleter> ctx;
};

Digest::Digest(std::string_view algorithm) : mAlgorithm(algorithm) {
    auto state = std::make_unique<State>();
    // An empty name skips the fetch and takes the same error path as an unknown one.
    if (!mAlgorithm.empty())
        state->md.reset(EVP_MD_fetch(nullptr, mAlgorithm.c_str(), nullptr));
    if (!state->md) {
        Log::Error(Format("Digest: unknown hash algorithm \"{0}\"", algorithm));
        return;
    }
    state->ctx.reset(EVP_MD_CTX_new());
    if (!state->ctx || EVP_DigestInit_ex(state->ctx.get(), state->md.get(), nullptr) != 1) {
        Log::Error(Format("Digest: cannot start \"{0}\"", algorithm));
        return;
    }
    // Until here the state belongs to the local pointer, so an early return frees whatever was
    // built.
    mState = std::move(state);
}

// Defaulted here because unique_ptr needs the complete State to delete it.
Digest::~Digest() = default;
Digest::Digest(Digest&&) noexcept = default;
Digest& Digest::operator=(Digest&&) noexcept = default;

bool Digest::Update(const void* data, size_t size) {
    if (!mState)
        return false;
    // Comes before the null test: an empty string_view may carry a null pointer, and that must not
    // invalidate the digest.
    if (size == 0)
        return true;
    if (!data || EVP_DigestUpdate(mState->ctx.get(), data, size) != 1) {
        Log::Error(Format("Digest: \"{0}\" refused {1} bytes", mAlgorithm, size));
        mState.reset();
        return false;
    }
    return true;
}

std::vector<uint8_t> Digest::Finish() {
    if (!mState)
        return {};
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    bool ok = EVP_DigestFinal_ex(mState->ctx.get(), out, &size) == 1;
    // Dropped before the result is checked, so a failed finish uses up the digest too.
    mState.reset();
    if (!ok) {
        Log::Error(Format("Digest: \"{0}\" could not finish", mAlgorithm));
        return {};
    }
    return std::vector<uint8_t>(out, out + size);
}

std::string Digest::Hex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first: 0xAF gives index 10, then 15, so "af".
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

std::string Digest::HexOf(std::string_view algorithm, std::string_view bytes) {
    Digest digest(algorithm);
    // The result can be ignored: after a failure Finish returns no bytes and Hex turns those into
    // an empty string.
    digest.Update(bytes);
    return Hex(digest.Finish());
}

}  // namespace tw
