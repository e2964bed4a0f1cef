/*
 * Drives OpenAL for the sound service, sending its output either to a real device or to a loopback
 * device that mixes on request. OpenDevice and OpenLoopback fill an AlDevice, let Prepare make its
 * context current, and hand it to an AlOutput that owns it from then on. Start fetches the clip's
 * buffer through BufferFor, binds it, applies the voice's settings and plays. Sources are plain
 * OpenAL names kept by the caller, while buffers are cached here by clip instance id. The AL calls
 * act on the current context, so that context has to stay current for the object's whole life.
 */
#include "engine/audio/detail/AlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <climits>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/AudioVoice.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace tw::detail {

// Owns the handles and frees whatever was reached, so a factory can return early at any step with
// some of them still null.
struct AlDevice {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;

    // Order matters: a context must not be current when destroyed, and a device cannot be closed
    // while it still has contexts.
    ~AlDevice() {
        if (context) {
            if (alcGetCurrentContext() == context) {
                alcMakeContextCurrent(nullptr);
            }
            alcDestroyContext(context);
        }
        if (device) {
            alcCloseDevice(device);
        }
    }
};

namespace {

// Game positions are left-handed (z forward); the library's are right-handed.
void ToLibrary(Vector3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Reaches every sound in the world's scale: full volume within a metre, fading with
// distance, never cut off before the far limit.
constexpr ALfloat kReferenceDistance = 1.0f;
constexpr ALfloat kMaxDistance = 500.0f;

// Leaves the context current on success. On failure it cleans up nothing, since the caller's
// AlDevice does that when it goes out of scope.
bool Prepare(AlDevice& device, const ALCint* attributes, std::string& failure) {
    device.context = alcCreateContext(device.device, attributes);
    if (device.context == nullptr || alcMakeContextCurrent(device.context) != ALC_TRUE) {
        failure = Format("cannot create a context (error {0})", alcGetError(device.device));
        return false;
    }
    // With the reference distance and rolloff both 1 from CreateSource, gain is 1 / (1 + (d - 1)):
    // a quarter at 4 metres, and 0.002 from 500 metres outwards because d is clamped there.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alGetError();
    return true;
}

}  // namespace

void AlOutput::PreferNullDriver() {
    setenv("ALSOFT_DRIVERS", "null", 0);
}

AlOutput::AlOutput(std::unique_ptr<AlDevice> device, bool loopback, std::string name, int frequency)
    : mDevice(std::move(device)),
      mLoopback(loopback),
      mName(std::move(name)),
      mFrequency(frequency) {}

// The body runs before mDevice is destroyed, so the context still exists when the buffers are
// deleted.
AlOutput::~AlOutput() {
    for (auto& [id, buffer] : mBuffers) {
        if (buffer.name != 0) {
            alDeleteBuffers(1, &buffer.name);
        }
    }
}

std::unique_ptr<AlOutput> AlOutput::OpenDevice(const std::string& deviceName,
                                               std::string& failure) {
    auto device = std::make_unique<AlDevice>();
    device->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (device->device == nullptr) {
        failure = deviceName.empty() ? "no sound device"
                                     : Format("no sound device named '{0}'", deviceName);
        return nullptr;
    }
    if (!Prepare(*device, nullptr, failure)) {
        return nullptr;
    }
    const ALCchar* name = alcGetString(device->device, ALC_DEVICE_SPECIFIER);
    ALCint frequency = 0;
    alcGetIntegerv(device->device, ALC_FREQUENCY, 1, &frequency);
    // The constructor is private, which rules out make_unique here.
    return std::unique_ptr<AlOutput>(
        new AlOutput(std::move(device), false, name ? name : "", frequency));
}

std::unique_ptr<AlOutput> AlOutput::OpenLoopback(int frequency, std::string& failure) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        failure = "no loopback rendering";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto device = std::make_unique<AlDevice>();
    // Kept in the AlDevice because Render needs it for as long as the output lives; the other two
    // entry points serve only this function.
    device->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open == nullptr || supported == nullptr || device->render == nullptr) {
        failure = "no loopback rendering";
        return nullptr;
    }
    device->device = open(nullptr);
    if (device->device == nullptr) {
        failure = "cannot open a loopback device";
        return nullptr;
    }
    if (supported(device->device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
        failure = Format("loopback rendering at {0} Hz is not supported", frequency);
        return nullptr;
    }
    // Key and value pairs ended by a zero. Stereo float has to match the two floats per frame that
    // Render allocates.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 0};
    if (!Prepare(*device, attributes, failure)) {
        return nullptr;
    }
    return std::unique_ptr<AlOutput>(new AlOutput(std::move(device), true, "loopback", frequency));
}

unsigned AlOutput::CreateSource() {
    // Clears any stale error, so the check below reports on alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    return source;
}

void AlOutput::DeleteSource(unsigned source) {
    ALuint name = source;
    // Stopping and unbinding first frees the clip's buffer from this source, so ReleaseDeadBuffers
    // can delete it later.
    alSourceStop(name);
    alSourcei(name, AL_BUFFER, 0);
    alDeleteSources(1, &name);
    alGetError();
}

// Returns the cached buffer or uploads the clip on first use. A result of 0 means there is nothing
// to play.
unsigned AlOutput::BufferFor(AudioClip& clip) {
    auto found = mBuffers.find(clip.GetInstanceID());
    if (found != mBuffers.end()) {
        return found->second.name;
    }

    // The entry is made before anything can fail, with name 0. A failed upload is therefore
    // remembered: later plays get 0 at once, without another attempt or log line, until the clip
    // is gone.
    Buffer& buffer = mBuffers[clip.GetInstanceID()];
    buffer.clip = Ref<AudioClip>(&clip);
    // 16-bit clips go up as they are; others are converted here.
    std::vector<int16_t> converted;
    if (clip.GetFormat() != AudioClip::SampleFormat::Pcm16) {
        converted = clip.ToPcm16();
    }
    const std::vector<int16_t>& samples =
        clip.GetFormat() == AudioClip::SampleFormat::Pcm16 ? clip.Pcm16Samples() : converted;
    // The size goes to the library as a signed int of bytes, two per sample: the limit of
    // 1073741823 samples gives 2147483646 bytes, which just fits.
    if (samples.size() > static_cast<size_t>(INT_MAX / 2)) {
        Log::Error(Format("Audio: clip '{0}' is too long to play", clip.GetName()));
        return 0;
    }
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error(Format("Audio: cannot load clip '{0}'", clip.GetName()));
        return 0;
    }
    // The library copies the samples, so the converted vector may end with this function.
    alBufferData(name, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip.GetFrequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        Log::Error(Format("Audio: cannot load clip '{0}'", clip.GetName()));
        return 0;
    }
    buffer.name = name;
    return name;
}

void AlOutput::Start(unsigned source, AudioClip& clip, const AudioVoice& voice) {
    const ALuint buffer = BufferFor(clip);
    // OpenAL refuses to change the buffer of a playing or paused source, so the stop comes first.
    // Apply then runs before play, so the first samples heard already have the right volume and
    // position.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(source, voice);
    // Without a buffer the source stays stopped, though its settings are applied all the same.
    if (buffer != 0) {
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(voice.time));
        alSourcePlay(source);
    }
    alGetError();
}

void AlOutput::Stop(unsigned source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alGetError();
}

void AlOutput::Pause(unsigned source) {
    alSourcePause(source);
}

void AlOutput::Resume(unsigned source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Playing a source that is already playing restarts it from the beginning, and a stopped one
    // would sound again, so only a paused source is touched.
    if (state == AL_PAUSED) {
        alSourcePlay(source);
    }
}

void AlOutput::Apply(unsigned source, const AudioVoice& voice) {
    alSourcef(source, AL_GAIN, voice.volume);
    alSourcei(source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
    // A source that is not spatial sits on the listener, so it sounds centred at full volume.
    ALfloat position[3] = {0, 0, 0};
    if (voice.spatial) {
        ToLibrary(voice.position, position);
    }
    // The flag and the position go together: a relative source reads its position as an offset
    // from the listener, a spatial one as a place in the world.
    alSourcei(source, AL_SOURCE_RELATIVE, voice.spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(source, AL_POSITION, position);
    alGetError();
}

void AlOutput::SetListener(Vector3 position, Quaternion rotation) {
    ALfloat at[3];
    ALfloat up[3];
    ALfloat where[3];
    ToLibrary(position, where);
    // Directions are rotated in game space and only then mirrored. With no rotation, forward (0,
    // 0, 1) becomes (0, 0, -1), the library's own default view direction.
    ToLibrary(rotation * Vector3::Forward(), at);
    ToLibrary(rotation * Vector3::Up(), up);
    const ALfloat orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
    alListenerfv(AL_POSITION, where);
    alListenerfv(AL_ORIENTATION, orientation);
    alGetError();
}

// A buffer still bound to a source cannot be deleted, yet its entry is erased regardless, which is
// why the sources must be stopped beforehand.
void AlOutput::ReleaseDeadBuffers() {
    for (auto it = mBuffers.begin(); it != mBuffers.end();) {
        if (it->second.clip) {
            ++it;
            continue;
        }
        if (it->second.name != 0) {
            alDeleteBuffers(1, &it->second.name);
        }
        alGetError();
        it = mBuffers.erase(it);
    }
}

void AlOutput::Render(int frames, std::vector<float>& out) {
    // Sized and zeroed before the mode check, so a real device yields silence of the right length:
    // 480 frames give 960 zeros.
    out.assign(static_cast<size_t>(frames) * 2, 0.0f);
    if (mLoopback && frames > 0) {
        mDevice->render(mDevice->device, out.data(), frames);
    }
}

}  // namespace tw::detail
