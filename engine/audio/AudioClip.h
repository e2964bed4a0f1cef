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
    // 16-bit samples, the form the device takes, that arrive through `samples`: made
    // elsewhere, they cost the first play nothing but the upload. A future that fails
    // (logged once) or is not valid leaves the clip empty.
    static std::unique_ptr<AudioClip> FromPendingPcm16(std::string name,
                                                       std::future<std::vector<int16_t>> samples,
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

    const std::vector<float>& FloatSamples() const { return mFloat; }
    const std::vector<int16_t>& Pcm16Samples() const;
    // Any format as 16-bit samples; non-finite values become silence.
    std::vector<int16_t> ToPcm16() const;
    // The same conversion, on any thread.
    static std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

  private:
    AudioClip(std::string name, int frequency, SampleFormat format);

    int mFrequency;
    SampleFormat mFormat;
    bool mValid = true;  // false for a bad rate: samples that arrive later are dropped too
    std::vector<float> mFloat;
    // Taking the samples in changes nothing a reader could see before, so readers stay const.
    mutable std::future<std::vector<int16_t>> mPending;
    mutable std::vector<int16_t> mPcm16;
};

}  // namespace tw
