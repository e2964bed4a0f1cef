#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class AudioClip;

namespace detail {

struct AudioVoice;
struct AlDevice;

// The OpenAL side of the sound service: one device with one current context, the sources,
// and a buffer per clip uploaded on first play.
class AlOutput {
  public:
    // Asks the library for its null driver unless the environment already chose one;
    // effective only before the library's first call in this process.
    static void PreferNullDriver();
    // Null device name: the default device.
    static std::unique_ptr<AlOutput> OpenDevice(const std::string& deviceName,
                                                std::string& failure);
    // Needs no driver; renders only when asked.
    static std::unique_ptr<AlOutput> OpenLoopback(int frequency, std::string& failure);

    ~AlOutput();
    AlOutput(const AlOutput&) = delete;
    AlOutput& operator=(const AlOutput&) = delete;

    bool IsLoopback() const { return mLoopback; }
    const std::string& DeviceName() const { return mName; }
    int RenderFrequency() const { return mFrequency; }

    // 0 when the device has no source left.
    unsigned CreateSource();
    void DeleteSource(unsigned source);
    // Binds the clip and plays from the voice's time with its settings.
    void Start(unsigned source, AudioClip& clip, const AudioVoice& voice);
    // Also unbinds the clip so that its buffer can be released.
    void Stop(unsigned source);
    void Pause(unsigned source);
    void Resume(unsigned source);
    void Apply(unsigned source, const AudioVoice& voice);
    void SetListener(Vector3 position, Quaternion rotation);
    // Buffers of clips that were destroyed; their sources must be stopped first.
    void ReleaseDeadBuffers();
    // Stereo interleaved float frames.
    void Render(int frames, std::vector<float>& out);

  private:
    AlOutput(std::unique_ptr<AlDevice> device, bool loopback, std::string name, int frequency);
    unsigned BufferFor(AudioClip& clip);

    struct Buffer {
        Ref<AudioClip> clip;
        unsigned name = 0;  // 0 when the upload failed
    };

    std::unique_ptr<AlDevice> mDevice;
    bool mLoopback;
    std::string mName;
    int mFrequency;
    std::map<int, Buffer> mBuffers;  // by clip instance id
};

}  // namespace detail
}  // namespace tw
