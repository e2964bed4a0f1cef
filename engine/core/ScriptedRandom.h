#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>

#include "engine/core/RandomSource.h"

namespace tw {

// Replaces the engine's random numbers with given draws while it lives (tests).
// Integer ranges take PushUInt values (keep them below the span for an exact result),
// float draws take PushUnit values in [0, 1]. A draw with nothing queued gives 0 and
// is counted in Missing().
class ScriptedRandom final : public RandomSource {
  public:
    ScriptedRandom();
    ~ScriptedRandom() override;
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    void PushUInt(uint32_t value) { mUInts.push_back(value); }
    void PushUInts(std::initializer_list<uint32_t> values);
    void PushUnit(float value) { mUnits.push_back(value); }
    void PushUnits(std::initializer_list<float> values);

    uint32_t NextUInt() override;
    float NextUnit() override;

    size_t PendingUInts() const { return mUInts.size(); }
    size_t PendingUnits() const { return mUnits.size(); }
    int Missing() const { return mMissing; }

  private:
    std::deque<uint32_t> mUInts;
    std::deque<float> mUnits;
    int mMissing = 0;
    RandomSource* mPrevious;
};

}  // namespace tw
