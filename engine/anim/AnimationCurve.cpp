/*
 * Builds keyframe curves and evaluates them at a time. The constructor sorts its keys, and the
 * factory functions choose tangents that give a straight, flat or eased shape. Evaluation clamps
 * outside the key range, finds the two keys around the time by binary search and blends them as a
 * cubic.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {
bool InOrder(const std::vector<Keyframe>& keys) {
    for (size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].time < keys[i - 1].time)
            return false;
    }
    return true;
}

// The slopes are per unit of time while s runs from 0 to 1, hence the factor span on both
// tangents. With flat keys (0, 0) and (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and the
// value 1.5625.
float Segment(const Keyframe& a, const Keyframe& b, float time) {
    float span = b.time - a.time;
    if (!(span > 0.0f))
        return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent))
        return a.value;
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float EvaluateSorted(const std::vector<Keyframe>& keys, float time) {
    if (keys.empty())
        return 0.0f;
    if (std::isnan(time) || time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The range checks above leave a time strictly between the first and last key, so next is
    // neither begin nor end and next - 1 is valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    return Segment(*(next - 1), *next, time);
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : mKeys(std::move(keys)) {
    std::stable_sort(mKeys.begin(), mKeys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Equal slopes on the two inner tangents reduce the cubic to a straight line. A zero span takes
// slope 0 instead of dividing by it.
AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    float span = timeEnd - timeStart;
    float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

// The order check walks the whole key list on each call, and unsorted keys cost a copy and a sort
// on top.
float AnimationCurve::Evaluate(float time) const {
    if (InOrder(mKeys))
        return EvaluateSorted(mKeys, time);
    return AnimationCurve(mKeys).Evaluate(time);
}

int AnimationCurve::AddKey(Keyframe key) {
    // The binary search relies on the keys already being in time order.
    auto at = std::lower_bound(mKeys.begin(), mKeys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != mKeys.end() && at->time == key.time) {
        *at = key;
    } else {
        at = mKeys.insert(at, key);
    }
    return static_cast<int>(at - mKeys.begin());
}

}  // namespace tw
