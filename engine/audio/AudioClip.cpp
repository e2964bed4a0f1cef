/*
 * Builds clips from float samples, 16-bit samples or a future that delivers 16-bit samples later.
 * The factories check the rate first, so a bad one gives an empty clip rather than none. For a
 * pending clip, IsReady polls the future and moves the finished samples into the clip; the 16-bit
 * readers go through it, so asking for the samples or the length also takes them in.
 */
#include "engine/audio/AudioClip.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace tw {

namespace {
// Stands in for a rate of zero or less, so that GetLengthExact never divides by zero.
constexpr int kFallbackFrequency = 44100;
// The sound service counts samples in int; longer clips are cut.
constexpr size_t kMaxSamples = static_cast<size_t>(std::numeric_limits<int>::max());

int CheckedFrequency(const std::string& name, int frequency, bool& valid) {
    valid = frequency > 0;
    if (valid) {
        return frequency;
    }
    Log::Error(
        Format("AudioClip '{0}': invalid sample rate {1}; the clip is empty", name, frequency));
    return kFallbackFrequency;
}

template <class T>
void CheckedLength(const std::string& name, std::vector<T>& samples) {
    if (samples.size() <= kMaxSamples) {
        return;
    }
    Log::Error(Format("AudioClip '{0}': too many samples; the clip is cut", name));
    samples.resize(kMaxSamples);
}
}  // namespace

AudioClip::AudioClip(std::string name, int frequency, SampleFormat format)
    : mFrequency(frequency), mFormat(format) {
    SetName(std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples,
                                                int frequency) {
    bool valid = true;
    const int rate = CheckedFrequency(name, frequency, valid);
    CheckedLength(name, samples);
    // The name is moved away here, so the checks that log it come first. The private constructor
    // is out of reach of std::make_unique, hence the plain new.
    std::unique_ptr<AudioClip> clip(new AudioClip(std::move(name), rate, SampleFormat::Float32));
    if (valid) {
        clip->mFloat = std::move(samples);
    }
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromPcm16(std::string name, std::vector<int16_t> samples,
                                                int frequency) {
    bool valid = true;
    const int rate = CheckedFrequency(name, frequency, valid);
    CheckedLength(name, samples);
    std::unique_ptr<AudioClip> clip(new AudioClip(std::move(name), rate, SampleFormat::Pcm16));
    if (valid) {
        clip->mPcm16 = std::move(samples);
    }
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromPendingPcm16(std::string name,
                                                       std::future<std::vector<int16_t>> samples,
                                                       int frequency) {
    bool valid = true;
    const int rate = CheckedFrequency(name, frequency, valid);
    std::unique_ptr<AudioClip> clip(new AudioClip(std::move(name), rate, SampleFormat::Pcm16));
    // Remembered because the samples are not there yet to be dropped; IsReady looks at it when
    // they arrive.
    clip->mValid = valid;
    clip->mPending = std::move(samples);
    return clip;
}

bool AudioClip::IsReady() const {
    // The future is not valid when the clip never had one or when its result was already taken.
    if (!mPending.valid()) {
        return true;
    }
    // A wait of zero seconds is a poll, so the calling thread does not block.
    if (mPending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return false;
    }
    // Moving the future out first leaves mPending invalid even if get throws, so later calls
    // return early and a failure is logged once.
    std::future<std::vector<int16_t>> pending = std::move(mPending);
    try {
        std::vector<int16_t> samples = pending.get();
        if (mValid) {
            CheckedLength(GetName(), samples);
            mPcm16 = std::move(samples);
        }
    } catch (const std::exception& error) {
        Log::Error(Format("AudioClip '{0}': its samples could not be made ({1}); the clip is empty",
                          GetName(), error.what()));
    } catch (...) {
        Log::Error(
            Format("AudioClip '{0}': its samples could not be made; the clip is empty", GetName()));
    }
    return true;
}

const std::vector<int16_t>& AudioClip::Pcm16Samples() const {
    // Called for its side effect: samples that have arrived are moved into mPcm16 before the
    // reference is returned.
    IsReady();
    return mPcm16;
}

int AudioClip::GetSampleCount() const {
    if (mFormat == SampleFormat::Pcm16) {
        return static_cast<int>(Pcm16Samples().size());
    }
    return static_cast<int>(mFloat.size());
}

float AudioClip::GetLength() const {
    return static_cast<float>(GetLengthExact());
}

double AudioClip::GetLengthExact() const {
    // 22050 samples at 44100 Hz give 0.5; an empty or still pending clip gives 0.
    return static_cast<double>(GetSampleCount()) / static_cast<double>(mFrequency);
}

std::vector<int16_t> AudioClip::ToPcm16() const {
    if (mFormat == SampleFormat::Pcm16) {
        return Pcm16Samples();
    }
    return ToPcm16(mFloat);
}

std::vector<int16_t> AudioClip::ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        float v = samples[i];
        // Comes before the clamp because NaN fails both comparisons there and would reach the
        // integer conversion.
        if (!std::isfinite(v)) {
            v = 0.0f;
        }
        v = v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
        // Scaling by 32767 keeps both ends symmetric: 1 becomes 32767 and -1 becomes -32767, so
        // -32768 does not occur.
        out[i] = static_cast<int16_t>(std::lrint(v * 32767.0f));
    }
    return out;
}

}  // namespace tw
