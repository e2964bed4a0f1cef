/*
 * Turns the bytes of a bundled audio clip into an AudioClip and registers that conversion with the
 * asset bundles. The layout is a sample rate and a sample count, four bytes each, followed by
 * 16-bit samples.
 */
#include "engine/audio/AudioBundleReaders.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/resources/AssetBundle.h"

namespace tw {

namespace {

// Joins four bytes, lowest first; the caller has to make sure that nAt + 4 stays within the bytes.
uint32_t U32(std::string_view rBytes, size_t nAt) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(rBytes[nAt + i])) << (8 * i);
    return v;
}

AssetBundleMade ReadClip(const AssetBundleSource& rSource) {
    AssetBundleMade made;
    std::string_view b = rSource.bytes;
    const uint64_t frequency = b.size() >= 8 ? U32(b, 0) : 0;
    const uint64_t count = b.size() >= 8 ? U32(b, 4) : 0;
    // The size is worked out in 64 bits, so a huge count cannot wrap; three samples need exactly 8
    // + 3 * 2 = 14 bytes.
    if (b.size() < 8 || frequency == 0 || frequency > 384000 || 8 + count * 2 != b.size()) {
        Log::Error(Format("AssetBundle {0}: {1}: the clip's header does not match its bytes",
                          rSource.bundle.BundleName(), rSource.path));
        return made;
    }
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<int16_t>(static_cast<uint16_t>(
            static_cast<uint8_t>(b[8 + 2 * i]) | (static_cast<uint8_t>(b[9 + 2 * i]) << 8)));
    }
    made.owned =
        AudioClip::FromPcm16(rSource.path, std::move(samples), static_cast<int>(frequency));
    return made;
}

}  // namespace

void RegisterAudioBundleReaders() {
    Class<AudioClip>("Engine.AudioClip").Base<Object>();
    AssetBundle::SetKindReader(AssetBundleEntryKind::AudioClip, ReadClip);
}

}  // namespace tw
