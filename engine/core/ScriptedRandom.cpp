/*
 * Installs itself as the engine's random source on construction and then serves queued integers
 * and floats, each kind from its own queue in push order.
 */
#include "engine/core/ScriptedRandom.h"

#include "engine/core/Random.h"

namespace tw {

ScriptedRandom::ScriptedRandom() : mPrevious(Random::GetSource()) {
    Random::SetSource(this);
}

ScriptedRandom::~ScriptedRandom() {
    // Puts back the source found at construction, so nested instances must end in reverse order of
    // their creation.
    Random::SetSource(mPrevious);
}

void ScriptedRandom::PushUInts(std::initializer_list<uint32_t> values) {
    mUInts.insert(mUInts.end(), values.begin(), values.end());
}

void ScriptedRandom::PushUnits(std::initializer_list<float> values) {
    mUnits.insert(mUnits.end(), values.begin(), values.end());
}

uint32_t ScriptedRandom::NextUInt() {
    if (mUInts.empty()) {
        ++mMissing;
        return 0;
    }
    uint32_t v = mUInts.front();
    mUInts.pop_front();
    return v;
}

float ScriptedRandom::NextUnit() {
    if (mUnits.empty()) {
        ++mMissing;
        return 0.0f;
    }
    float v = mUnits.front();
    mUnits.pop_front();
    return v;
}

}  // namespace tw
