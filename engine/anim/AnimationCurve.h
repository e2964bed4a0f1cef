#pragma once

#include <vector>

namespace tw {

// One key of a curve: the value at a time, with the slopes arriving (in) and leaving (out).
// An infinite tangent holds the value of the key before it until the next key (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

// A curve through keys in time order, cubic Hermite between neighbours; before the first
// key it holds the first value, after the last the last value. No keys read as 0.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat tangents at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);

    float Evaluate(float time) const;

    // Inserts in time order; a key at a time already used replaces it. Returns its index.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return mKeys; }
    int Length() const { return static_cast<int>(mKeys.size()); }

    bool operator==(const AnimationCurve&) const = default;

  private:
    friend void RegisterAnimTypes();
    // Authored keys may come in any order; an unsorted list is evaluated through a sorted copy.
    std::vector<Keyframe> mKeys;
};

}  // namespace tw
