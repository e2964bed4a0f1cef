#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace tw {

// A mono sound held in memory: 16-bit or float samples at a sample rate. Immutable once
// its samples are there, so every source that plays it hears the same thing.
//
// A clip may be made before its samples, while another thread makes them: it reads as
// empty (no samples, length 0) until they arrive, and sources asked to play it start it
// then. Main thread only, like the rest of the sound service; the other thread touches
// only the future it fulfils.
class AudioClip : public Object {
  public:
    enum class SampleFormat { Pcm16, Float32 };

    // Float samples are expected in [-1, 1]; values outside are clipped when played.
    static std::unique_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples,
                                                int frequency);
    static std::unique_ptr<AudioClip> FromPcm16(std::string name, std::vector<int16_t> samples,
                                                int frequency);
    // Float samples that arrive through `samples`; a future that fails (logged once) or is
    // not valid leaves the clip empty.
    static std::unique_ptr<AudioClip> FromPendingFloat(std::string name,
                                                       std::future<std::vector<float>> samples,
                                                       int frequency);

    // False while the samples are still being made; takes them in once they are made.
    bool IsReady() const;

    SampleFormat GetFormat() const { return mFormat; }
    int GetChannels() const { return 1; }
    int GetFrequency() const { return mFrequency; }
    int GetSampleCount() const;
    // Seconds.
    float GetLength() const;
    double GetLengthExact() const;

    const std::vector<float>& FloatSamples() const;
    const std::vector<int16_t>& Pcm16Samples() const;
    // Any format as 16-bit samples; non-finite values become silence.
    std::vector<int16_t> ToPcm16() const;

  private:
    AudioClip(std::string name, int frequency, SampleFormat format);

    int mFrequency;
    SampleFormat mFormat;
    bool mValid = true;  // false for a bad rate: samples that arrive later are dropped too
    // Taking the samples in changes nothing a reader could see before, so readers stay const.
    mutable std::future<std::vector<float>> mPending;
    mutable std::vector<float> mFloat;
    std::vector<int16_t> mPcm16;
};

}  // namespace tw
