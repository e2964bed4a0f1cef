#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class AudioClip;

namespace detail {
struct AudioVoice;
class AlOutput;
}  // namespace detail

// Where sound goes. Whatever is asked for, a run without a usable device falls back to
// a loopback renderer and then to silence; playback state is the same in every case.
enum class AudioOutput {
    Device,    // the sound card (a window is open)
    Headless,  // the library's null driver
    Loopback,  // rendered into memory on each update, for tests
    Silent,    // no library at all
};

struct AudioSettings {
    AudioOutput output = AudioOutput::Headless;
    std::string deviceName;  // Device only; empty for the default device
    int loopbackFrequency = 44100;
};

// The sound service: the output device, the listener, the sources and the one-shots.
// Playback runs on real time, which the frame loop passes to Update once per frame; the
// service's own count of that time decides when a sound has ended, so results do not
// depend on the device and tests never wait. A clip whose samples are still being made
// plays from its start at the first Update that finds them there; until then it counts
// as playing at time 0. Main thread only.
class AudioSystem {
  public:
    // Replaces a running service; its sources stop and join the new one on next use.
    static AudioSystem& Start(const AudioSettings& settings = {});
    static void Shutdown();
    static bool IsStarted();
    // The running service; when none was started, a silent one is started.
    static AudioSystem& Get();

    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // What was obtained, after fallbacks.
    AudioOutput GetOutput() const { return mOutput; }
    const std::string& GetDeviceName() const { return mDeviceName; }

    // Advances every playing sound by this much real time (seconds; at most a quarter of a
    // second is rendered by a loopback output, the rest is counted only).
    void Update(float realDeltaSeconds);

    void SetListener(Vector3 position, Quaternion rotation);
    Vector3 GetListenerPosition() const { return mListenerPosition; }
    Quaternion GetListenerRotation() const { return mListenerRotation; }

    // Plays the clip once at a world position; the voice is freed when it ends.
    void PlayClipAtPoint(Ref<AudioClip> clip, Vector3 position, float volume = 1.0f);
    int GetOneShotCount() const;
    int GetSourceCount() const;

    // Loopback only: the stereo, interleaved samples rendered by the last Update.
    const std::vector<float>& GetRendered() const { return mRendered; }
    int GetRenderFrequency() const;

  private:
    friend class AudioSource;

    // Volumes are clamped to [0, 1]; a value that is no number is silence.
    static float ValidVolume(float volume);

    explicit AudioSystem(const AudioSettings& settings);
    void OpenOutput(const AudioSettings& settings);

    void Attach(const std::shared_ptr<detail::AudioVoice>& voice, bool audible = true);
    void AcquireSource(detail::AudioVoice& voice);
    void Release(detail::AudioVoice& voice);
    void Play(detail::AudioVoice& voice);
    void Stop(detail::AudioVoice& voice);
    void Pause(detail::AudioVoice& voice);
    void Resume(detail::AudioVoice& voice);
    void Apply(detail::AudioVoice& voice);
    void Advance(detail::AudioVoice& voice, double seconds);
    // A voice waiting for its clip's samples starts from the beginning once they are there.
    void StartIfReady(detail::AudioVoice& voice);

    std::unique_ptr<detail::AlOutput> mAl;
    AudioOutput mOutput = AudioOutput::Silent;
    std::string mDeviceName;
    std::vector<std::shared_ptr<detail::AudioVoice>> mVoices;
    std::vector<float> mRendered;
    double mRenderCarry = 0.0;
    Vector3 mListenerPosition;
    Quaternion mListenerRotation;
    bool mWarnedNoSource = false;
};

}  // namespace tw
