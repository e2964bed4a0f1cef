/*
 * Keeps the game, real, wall and fixed-step clocks in one shared state as integers, and converts
 * to seconds only when read, so the running sums do not lose precision as they grow. BeginFrame
 * samples the source and moves the game, real and wall clocks on. After it, the caller repeats
 * BeginFixedStep until that returns false, with EndFixedStep after each step that began. Reset
 * changes the source and starts again from the default settings.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/SystemTimeSource.h"

namespace tw {

namespace {
constexpr double kNsToSeconds = 1e-9;

struct Clocks {
    std::shared_ptr<TimeSource> source = std::make_shared<SystemTimeSource>();
    ManualTimeSource* manual = nullptr;  // the source when it is a manual one
    // The source reading that counts as real time 0.
    int64_t originNs = 0;
    int64_t realNs = 0;
    int64_t realDeltaNs = 0;
    int64_t gameNs = 0;
    int64_t gameDeltaNs = 0;
    int64_t fixedNs = 0;
    int64_t fixedDeltaNs = 20'000'000;
    int64_t maxDeltaNs = 0;
    int64_t fixedFrameNs = 0;
    int64_t wallTicks = 0;
    int frameCount = 0;
    float scale = 1.0f;
    bool inFixedStep = false;
};

Clocks& C() {
    static Clocks* clocks = [] {
        auto* c = new Clocks();
        c->originNs = c->source->RealNanoseconds();
        c->wallTicks = c->source->LocalWallTicks();
        return c;
    }();
    return *clocks;
}

// Rounds instead of truncating: 0.02f is slightly below 0.02 and gives 19,999,999.55, which must
// become 20,000,000 and not 19,999,999.
int64_t SecondsToNs(double s) {
    return std::llround(s * 1e9);
}
}  // namespace

double Time::GameTimeAsDouble() {
    return static_cast<double>(C().gameNs) * kNsToSeconds;
}

float Time::DeltaTime() {
    const Clocks& c = C();
    int64_t ns = c.inFixedStep ? c.fixedDeltaNs : c.gameDeltaNs;
    return static_cast<float>(static_cast<double>(ns) * kNsToSeconds);
}

float Time::UnscaledDeltaTime() {
    return static_cast<float>(static_cast<double>(C().realDeltaNs) * kNsToSeconds);
}

double Time::RealtimeAsDouble() {
    return static_cast<double>(C().realNs) * kNsToSeconds;
}

DateTime Time::LocalNow() {
    return DateTime(C().wallTicks);
}

int Time::FrameCount() {
    return C().frameCount;
}

float Time::TimeScale() {
    return C().scale;
}

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error(Format("Time scale must be 0 or more, not {0}", scale));
        return;
    }
    C().scale = scale;
}

float Time::FixedDeltaTime() {
    return static_cast<float>(static_cast<double>(C().fixedDeltaNs) * kNsToSeconds);
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Error(Format("Fixed delta time must be above 0, not {0}", seconds));
        return;
    }
    C().fixedDeltaNs = SecondsToNs(seconds);
}

float Time::FixedTime() {
    return static_cast<float>(static_cast<double>(C().fixedNs) * kNsToSeconds);
}

bool Time::InFixedStep() {
    return C().inFixedStep;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Error(Format("Maximum delta time must be 0 or more, not {0}", seconds));
        return;
    }
    C().maxDeltaNs = SecondsToNs(seconds);
}

float Time::MaximumDeltaTime() {
    return static_cast<float>(static_cast<double>(C().maxDeltaNs) * kNsToSeconds);
}

void Time::Reset(std::shared_ptr<TimeSource> source) {
    Clocks& c = C();
    // The new state already holds a system source, which stays in use when `source` is null.
    c = Clocks();
    if (source)
        c.source = std::move(source);
    c.manual = dynamic_cast<ManualTimeSource*>(c.source.get());
    c.originNs = c.source->RealNanoseconds();
    c.wallTicks = c.source->LocalWallTicks();
}

void Time::SetFixedFrameDelta(double seconds) {
    Clocks& c = C();
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Error(Format("A fixed frame delta must be 0 or more, not {0}", seconds));
        return;
    }
    c.fixedFrameNs = SecondsToNs(seconds);
    if (c.fixedFrameNs > 0 && !c.manual) {
        // Continue from the clocks as they stand: the new source starts where they are.
        auto manual = std::make_shared<ManualTimeSource>(DateTime(c.wallTicks));
        manual->AdvanceNanoseconds(c.realNs);
        // The old origin belonged to the old source and would shift the readings of the new one.
        c.originNs = 0;
        // Taken before the move below, which leaves the local pointer empty.
        c.manual = manual.get();
        c.source = std::move(manual);
    }
}

double Time::FixedFrameDelta() {
    return static_cast<double>(C().fixedFrameNs) * kNsToSeconds;
}

std::shared_ptr<TimeSource> Time::Source() {
    return C().source;
}

void Time::BeginFrame() {
    Clocks& c = C();
    // The manual clock moves before it is sampled, so the frame that begins now already shows the
    // step.
    if (c.fixedFrameNs > 0 && c.manual)
        c.manual->AdvanceNanoseconds(c.fixedFrameNs);
    int64_t real = c.source->RealNanoseconds() - c.originNs;
    if (real < c.realNs)
        real = c.realNs;  // a source that steps back is held still
    c.realDeltaNs = real - c.realNs;
    c.realNs = real;
    int64_t d = c.realDeltaNs;
    // Only game time is capped; realDeltaNs keeps the full length of a stall.
    if (c.maxDeltaNs > 0 && d > c.maxDeltaNs)
        d = c.maxDeltaNs;
    // At scale 1 the integer passes through without a trip to floating point; at 0.5 a delta of
    // 16,000,000 ns becomes 8,000,000.
    c.gameDeltaNs = c.scale == 1.0f ? d : std::llround(static_cast<double>(d) * c.scale);
    c.gameNs += c.gameDeltaNs;
    c.wallTicks = c.source->LocalWallTicks();
    ++c.frameCount;
}

bool Time::BeginFixedStep() {
    Clocks& c = C();
    // With steps of 20 ms and game time at 50 ms, steps begin for 20 and 40, and the third, which
    // needs 60, waits. The 10 ms left over are not lost but count towards the next frames.
    if (c.fixedNs + c.fixedDeltaNs > c.gameNs)
        return false;
    c.fixedNs += c.fixedDeltaNs;
    c.inFixedStep = true;
    return true;
}

void Time::EndFixedStep() {
    C().inFixedStep = false;
}

}  // namespace tw
