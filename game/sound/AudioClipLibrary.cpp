#include "game/sound/AudioClipLibrary.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Value.h"
#include "game/sound/IAudio.h"
#include "game/sound/SynthWorkers.h"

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

// Two workers make the sound list in about the time of its longest sound on a loaded
// machine, and leave the other cores to the renderer.
int WorkerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 2 ? 2 : 1;
}

struct Library {
    // Every name asked for, valid or not, so that each is parsed and reported once.
    std::unordered_map<std::string, std::optional<ClipKey>, NameHash, std::equal_to<>> names;
    // One clip per sound and seed, whatever names lead to it.
    std::map<ClipKey, std::unique_ptr<tw::AudioClip>> clips;
    AudioClipLibrary::Executor executor;
    // Last: ended first, so that no job outlives what it was started for.
    SynthWorkers workers{WorkerCount()};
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
    // A clip's own name (the synthesiser's "Synth/" form) names it as well.
    constexpr std::string_view kPrefix = "Synth/";
    if (rName.starts_with(kPrefix))
        rName.remove_prefix(kPrefix.size());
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

// The clip at once; its samples from a job handed to the executor.
std::unique_ptr<tw::AudioClip> StartClip(Library& rLibrary, const ClipKey& rKey) {
    auto promise = std::make_shared<std::promise<std::vector<int16_t>>>();
    std::unique_ptr<tw::AudioClip> clip = tw::AudioClip::FromPendingPcm16(
        tw::Synth::ClipName(rKey.sound, rKey.seed), promise->get_future(), tw::Synth::kSampleRate);
    // Converted here too, so that the first play only uploads.
    AudioClipLibrary::Job job = [promise, key = rKey] {
        try {
            promise->set_value(tw::AudioClip::ToPcm16(tw::Synth::Generate(key.sound, key.seed)));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    };
    if (rLibrary.executor)
        rLibrary.executor(std::move(job));
    else
        rLibrary.workers.Run(std::move(job));
    return clip;
}

void PrepareValue(const tw::Value& rValue, int& rFound) {
    if (const std::vector<tw::Value>* list = rValue.AsList()) {
        for (const tw::Value& item : *list)
            PrepareValue(item, rFound);
        return;
    }
    if (rValue.Kind() != tw::ValueKind::Instance)
        return;
    if (const auto* entry = dynamic_cast<const IAudio*>(rValue.AsInstance().get())) {
        AudioClipLibrary::Prepare(*entry);
        ++rFound;
    }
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
        clip = StartClip(library, *named->second);
    return clip.get();
}

void AudioClipLibrary::Prepare(const IAudio& rEntry) {
    std::vector<std::string> names;
    rEntry.CollectClipNames(names);
    for (const std::string& name : names)
        Find(name);
}

int AudioClipLibrary::PrepareEntriesIn(const void* pRecord, const tw::TypeInfo* rType) {
    if (pRecord == nullptr || rType == nullptr) {
        tw::Log::Error("Audio clips: no record or no registered class to take sound entries from");
        return 0;
    }
    int found = 0;
    for (const tw::MemberInfo* field : rType->SerializedFields()) {
        if (field->Get)
            PrepareValue(field->Get(pRecord), found);
    }
    return found;
}

int AudioClipLibrary::PendingCount() {
    const Library& library = TheLibrary();
    return static_cast<int>(
        std::count_if(library.clips.begin(), library.clips.end(), [](const auto& rEntry) {
            return rEntry.second && rEntry.second->IsAlive() && !rEntry.second->IsReady();
        }));
}

void AudioClipLibrary::SetExecutor(Executor rExecutor) {
    TheLibrary().executor = std::move(rExecutor);
}

void AudioClipLibrary::Clear() {
    Library& library = TheLibrary();
    library.clips.clear();
    library.names.clear();
}

}  // namespace Game::Tidewend
