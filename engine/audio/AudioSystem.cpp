/*
 * Keeps the single running sound service and the playback state of its voices. Voices enter
 * through Attach and leave through Release or, for one-shots, in Update once they have ended. Each
 * voice's state is tracked here whether or not it has an output source, so a voice with source 0
 * runs its full course unheard. The output pointer is null in silent mode, and since sources come
 * from that output, a nonzero source implies that it exists.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/AlOutput.h"
#include "engine/audio/detail/AudioVoice.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace tw {

namespace {
// The function-local static is built on first use, so callers in other files do not depend on the
// order of static initialization.
std::unique_ptr<AudioSystem>& Running() {
    static std::unique_ptr<AudioSystem> system;
    return system;
}

const char* OutputName(AudioOutput output) {
    switch (output) {
        case AudioOutput::Device:
            return "device";
        case AudioOutput::Headless:
            return "headless";
        case AudioOutput::Loopback:
            return "loopback";
        case AudioOutput::Silent:
            return "silent";
    }
    return "?";
}

// A long hitch is counted in full but only this much of it is rendered.
constexpr double kMaxRenderSeconds = 0.25;
// Beyond this many at once, one-shots are counted but not heard, so that a burst of
// effects never takes the voices that music and other sources need.
constexpr int kMaxAudibleOneShots = 128;

}  // namespace

float AudioSystem::ValidVolume(float volume) {
    // Tested before the clamp because std::clamp would pass NaN through.
    if (!std::isfinite(volume)) {
        Log::Warning(Format("Audio: invalid volume {0} treated as 0", volume));
        return 0.0f;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

AudioSystem& AudioSystem::Start(const AudioSettings& settings) {
    // The old service goes first; otherwise the new one would open its output while the old one
    // still held its own.
    Shutdown();
    Running().reset(new AudioSystem(settings));
    return *Running();
}

void AudioSystem::Shutdown() {
    Running().reset();
}

bool AudioSystem::IsStarted() {
    return Running() != nullptr;
}

AudioSystem& AudioSystem::Get() {
    if (!Running()) {
        AudioSettings silent;
        silent.output = AudioOutput::Silent;
        Running().reset(new AudioSystem(silent));
    }
    return *Running();
}

AudioSystem::AudioSystem(const AudioSettings& settings) {
    OpenOutput(settings);
    Log::Info(Format("Audio: {0} output{1}", OutputName(mOutput),
                     mDeviceName.empty() ? std::string() : " '" + mDeviceName + "'"));
}

void AudioSystem::OpenOutput(const AudioSettings& settings) {
    // Leaves mAl null and mOutput at its Silent default.
    if (settings.output == AudioOutput::Silent) {
        return;
    }
    std::string failure;
    if (settings.output == AudioOutput::Headless || settings.output == AudioOutput::Device) {
        // Without this, a machine with no sound card makes the library probe and fail.
        if (settings.output == AudioOutput::Headless) {
            detail::AlOutput::PreferNullDriver();
        }
        mAl = detail::AlOutput::OpenDevice(
            settings.output == AudioOutput::Device ? settings.deviceName : std::string(), failure);
        if (mAl) {
            mOutput = settings.output;
            mDeviceName = mAl->DeviceName();
            return;
        }
    }
    std::string loopbackFailure;
    mAl = detail::AlOutput::OpenLoopback(settings.loopbackFrequency, loopbackFailure);
    if (mAl) {
        mOutput = AudioOutput::Loopback;
        mDeviceName = mAl->DeviceName();
        // Empty when loopback was asked for directly, so the warning appears only when loopback is
        // the fallback for another output.
        if (!failure.empty()) {
            Log::Warning(Format("Audio: {0}; sounds play silently", failure));
        }
        return;
    }
    Log::Warning(Format("Audio: {0}; sounds play silently",
                        failure.empty() ? loopbackFailure : failure + ", " + loopbackFailure));
}

// AudioSource objects may outlive the service and keep their voices. Clearing system and source
// makes them join the next service instead of using this one; mAl is still alive while this body
// runs.
AudioSystem::~AudioSystem() {
    for (const auto& voice : mVoices) {
        if (voice->source != 0) {
            mAl->DeleteSource(voice->source);
        }
        voice->source = 0;
        voice->system = nullptr;
        voice->playing = false;
        voice->paused = false;
        voice->waiting = false;
        voice->time = 0.0;
    }
    mVoices.clear();
}

int AudioSystem::GetRenderFrequency() const {
    return mAl && mAl->IsLoopback() ? mAl->RenderFrequency() : 0;
}

void AudioSystem::Update(float realDeltaSeconds) {
    // Negative, NaN and infinite steps count as no time.
    const double seconds =
        std::isfinite(realDeltaSeconds) && realDeltaSeconds > 0 ? realDeltaSeconds : 0.0;
    // Render first: the interval just past still holds the tails of sounds ending in it.
    if (mAl && mAl->IsLoopback()) {
        // The fraction of a frame is carried over: 0.001 s at 44100 Hz is 44.1 frames, so 44 are
        // rendered and about 0.1 waits for the next update. Without it the rendered sound would
        // slowly fall behind the counted time.
        mRenderCarry += std::min(seconds, kMaxRenderSeconds) * mAl->RenderFrequency();
        const int frames = static_cast<int>(mRenderCarry);
        mRenderCarry -= frames;
        mAl->Render(frames, mRendered);
    }
    for (const auto& voice : mVoices) {
        Advance(*voice, seconds);
    }
    // Started after the others have moved on: the interval just past was before their start.
    for (const auto& voice : mVoices) {
        StartIfReady(*voice);
    }
    // Runs after the start pass, so a one-shot whose clip turned out empty or was destroyed goes
    // in the same update. Voices of an AudioSource stay in the list even when stopped.
    std::erase_if(mVoices, [this](const std::shared_ptr<detail::AudioVoice>& voice) {
        if (!voice->oneShot || voice->playing) {
            return false;
        }
        if (voice->source != 0) {
            mAl->DeleteSource(voice->source);
        }
        voice->source = 0;
        voice->system = nullptr;
        return true;
    });
    if (mAl) {
        mAl->ReleaseDeadBuffers();
    }
}

void AudioSystem::Advance(detail::AudioVoice& voice, double seconds) {
    if (!voice.playing) {
        return;
    }
    AudioClip* clip = voice.clip.Get();
    // Tested before the pause, so a paused voice also stops when its clip is destroyed.
    if (clip == nullptr) {
        Stop(voice);
        return;
    }
    if (voice.paused || voice.waiting) {
        return;
    }
    const double length = clip->GetLengthExact();
    voice.time += seconds;
    if (voice.time < length) {
        return;
    }
    if (voice.loop && length > 0.0) {
        // Keeps the overshoot, so loops do not drift: with a length of 2 s, 1.9 + 0.25 wraps to
        // 0.15. The length test above keeps fmod from a zero divisor, which would give NaN.
        voice.time = std::fmod(voice.time, length);
    } else {
        Stop(voice);
    }
}

void AudioSystem::SetListener(Vector3 position, Quaternion rotation) {
    // Stored even without an output, so the getters answer the same in silent mode.
    mListenerPosition = position;
    mListenerRotation = rotation;
    if (mAl) {
        mAl->SetListener(position, rotation);
    }
}

void AudioSystem::PlayClipAtPoint(Ref<AudioClip> clip, Vector3 position, float volume) {
    // A clip that is ready but empty is dropped; one still being made is let through and waits in
    // the list.
    if (!clip || (clip->IsReady() && clip->GetSampleCount() == 0)) {
        return;
    }
    auto voice = std::make_shared<detail::AudioVoice>();
    voice->clip = clip;
    voice->volume = ValidVolume(volume);
    voice->spatial = true;
    voice->oneShot = true;
    voice->position = position;
    // Counts one-shots that hold a source, not all of them, so the unheard ones do not use up the
    // limit.
    const int audible = static_cast<int>(std::count_if(
        mVoices.begin(), mVoices.end(), [](const auto& v) { return v->oneShot && v->source; }));
    Attach(voice, audible < kMaxAudibleOneShots);
    Play(*voice);
}

int AudioSystem::GetOneShotCount() const {
    return static_cast<int>(std::count_if(mVoices.begin(), mVoices.end(),
                                          [](const auto& voice) { return voice->oneShot; }));
}

int AudioSystem::GetSourceCount() const {
    return static_cast<int>(mVoices.size()) - GetOneShotCount();
}

void AudioSystem::Attach(const std::shared_ptr<detail::AudioVoice>& voice, bool audible) {
    voice->system = this;
    voice->source = 0;
    if (audible) {
        AcquireSource(*voice);
    }
    mVoices.push_back(voice);
}

// Does nothing if the voice already has a source, so Play can call it each time. A new source is
// given the voice's settings at once, because they may have been set while it had none.
void AudioSystem::AcquireSource(detail::AudioVoice& voice) {
    if (!mAl || voice.source != 0) {
        return;
    }
    voice.source = mAl->CreateSource();
    if (voice.source != 0) {
        mAl->Apply(voice.source, voice);
    } else if (!mWarnedNoSource) {
        // The flag limits the warning to one for the life of this service.
        mWarnedNoSource = true;
        Log::Warning("Audio: the device has no sound source left; some sounds are silent");
    }
}

void AudioSystem::Release(detail::AudioVoice& voice) {
    if (voice.source != 0) {
        mAl->DeleteSource(voice.source);
    }
    voice.source = 0;
    voice.system = nullptr;
    voice.playing = false;
    voice.paused = false;
    voice.waiting = false;
    // Drops the service's share of the voice, so the caller has to hold its own while this runs,
    // as AudioSource::Detach does.
    std::erase_if(mVoices, [&voice](const auto& v) { return v.get() == &voice; });
}

void AudioSystem::Play(detail::AudioVoice& voice) {
    AudioClip* clip = voice.clip.Get();
    voice.time = 0.0;
    voice.paused = false;
    // IsReady also takes in samples that have just arrived, so a clip finished by now starts at
    // once rather than at the next Update.
    voice.waiting = clip != nullptr && !clip->IsReady();
    voice.playing = voice.waiting || (clip != nullptr && clip->GetSampleCount() > 0);
    // A source made while the device had none left tries again.
    if (voice.playing && !voice.oneShot) {
        AcquireSource(voice);
    }
    if (voice.source == 0) {
        return;
    }
    if (voice.playing && !voice.waiting) {
        mAl->Start(voice.source, *clip, voice);
    } else {
        // Reached with no clip, an empty one or one still being made; whatever the source was
        // playing before has to end.
        mAl->Stop(voice.source);
    }
}

void AudioSystem::StartIfReady(detail::AudioVoice& voice) {
    if (!voice.waiting) {
        return;
    }
    AudioClip* clip = voice.clip.Get();
    if (clip == nullptr) {
        Stop(voice);
        return;
    }
    if (!clip->IsReady()) {
        return;
    }
    voice.waiting = false;
    voice.time = 0.0;
    if (clip->GetSampleCount() == 0) {
        Stop(voice);
        return;
    }
    if (voice.source == 0) {
        return;
    }
    mAl->Start(voice.source, *clip, voice);
    // Paused while it waited: the source is started and paused straight away, so that Resume later
    // finds a sound to continue.
    if (voice.paused) {
        mAl->Pause(voice.source);
    }
}

void AudioSystem::Stop(detail::AudioVoice& voice) {
    voice.playing = false;
    voice.paused = false;
    voice.waiting = false;
    voice.time = 0.0;
    if (voice.source != 0) {
        mAl->Stop(voice.source);
    }
}

void AudioSystem::Pause(detail::AudioVoice& voice) {
    if (!voice.playing || voice.paused) {
        return;
    }
    voice.paused = true;
    // A waiting voice has started nothing on its source, so only the flag is set and StartIfReady
    // acts on it later.
    if (voice.source != 0 && !voice.waiting) {
        mAl->Pause(voice.source);
    }
}

void AudioSystem::Resume(detail::AudioVoice& voice) {
    if (!voice.playing || !voice.paused) {
        return;
    }
    voice.paused = false;
    if (voice.source != 0 && !voice.waiting) {
        mAl->Resume(voice.source);
    }
}

void AudioSystem::Apply(detail::AudioVoice& voice) {
    if (voice.source != 0) {
        mAl->Apply(voice.source, voice);
    }
}

}  // namespace tw
