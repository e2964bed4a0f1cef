#include "game/sound/AudioClipLibrary.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Game::Tidewend {

namespace {

struct ClipKey {
    tw::SynthSound sound;
    uint32_t seed;
    bool operator<(const ClipKey& rOther) const {
        return sound != rOther.sound ? sound < rOther.sound : seed < rOther.seed;
    }
};

// Looks names up without making a text of each.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view rName) const { return std::hash<std::string_view>()(rName); }
};

struct Library {
    // Every name asked for, valid or not, so that each is parsed and reported once.
    std::unordered_map<std::string, std::optional<ClipKey>, NameHash, std::equal_to<>> names;
    // One clip per sound and seed, whatever names lead to it.
    std::map<ClipKey, std::unique_ptr<tw::AudioClip>> clips;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

std::optional<tw::SynthSound> SoundNamed(std::string_view rName) {
    for (int i = 0; i < tw::Synth::kSoundCount; ++i) {
        const auto sound = static_cast<tw::SynthSound>(i);
        if (rName == tw::Synth::Name(sound))
            return sound;
    }
    return std::nullopt;
}

std::optional<ClipKey> Parse(std::string_view rName) {
    const size_t hash = rName.find('#');
    std::optional<tw::SynthSound> sound = SoundNamed(rName.substr(0, hash));
    if (!sound)
        return std::nullopt;
    uint32_t seed = 1;
    if (hash != std::string_view::npos) {
        const std::string_view digits = rName.substr(hash + 1);
        const char* end = digits.data() + digits.size();
        auto [stop, error] = std::from_chars(digits.data(), end, seed);
        if (digits.empty() || error != std::errc() || stop != end)
            return std::nullopt;
    }
    return ClipKey{*sound, seed};
}

}  // namespace

tw::AudioClip* AudioClipLibrary::Find(std::string_view rName) {
    if (rName.empty())
        return nullptr;
    Library& library = TheLibrary();
    auto named = library.names.find(rName);
    if (named == library.names.end()) {
        std::optional<ClipKey> key = Parse(rName);
        if (!key)
            tw::Log::Error(tw::Format("Audio clip \"{0}\" is unknown; nothing plays", rName));
        named = library.names.emplace(std::string(rName), key).first;
    }
    if (!named->second)
        return nullptr;
    std::unique_ptr<tw::AudioClip>& clip = library.clips[*named->second];
    // Made again should anything have destroyed it.
    if (!clip || !clip->IsAlive())
        clip = tw::Synth::MakeClip(named->second->sound, named->second->seed);
    return clip.get();
}

}  // namespace Game::Tidewend
