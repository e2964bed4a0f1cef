#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace tw {

// A mono sound held in memory: 16-bit or float samples at a sample rate. Immutable once
// made, so every source that plays it hears the same thing.
class AudioClip : public Object {
  public:
    enum class SampleFormat { Pcm16, Float32 };

    // Float samples are expected in [-1, 1]; values outside are clipped when played.
    static std::unique_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples,
                                                int frequency);
    static std::unique_ptr<AudioClip> FromPcm16(std::string name, std::vector<int16_t> samples,
                                                int frequency);

    SampleFormat GetFormat() const { return mFormat; }
    int GetChannels() const { return 1; }
    int GetFrequency() const { return mFrequency; }
    int GetSampleCount() const;
    // Seconds.
    float GetLength() const;
    double GetLengthExact() const;

    const std::vector<float>& FloatSamples() const { return mFloat; }
    const std::vector<int16_t>& Pcm16Samples() const { return mPcm16; }
    // Any format as 16-bit samples; non-finite values become silence.
    std::vector<int16_t> ToPcm16() const;

  private:
    AudioClip(std::string name, int frequency, SampleFormat format);

    int mFrequency;
    SampleFormat mFormat;
    std::vector<float> mFloat;
    std::vector<int16_t> mPcm16;
};

}  // namespace tw
