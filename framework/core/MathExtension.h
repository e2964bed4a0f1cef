#pragma once

#include <cmath>
#include <iterator>
#include <ranges>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace Skerrow {

namespace detail {
template <class R>
concept IndexableSequence = std::ranges::random_access_range<R> && std::ranges::sized_range<R>;
}  // namespace detail

class MathExtension {
  public:
    // One element picked with the engine's random numbers; nullptr for an empty sequence.
    // A single element is returned without a draw.
    template <detail::IndexableSequence R>
    static auto RandomArray(R& rArray) -> decltype(&*std::ranges::begin(rArray)) {
        const auto size = std::ranges::size(rArray);
        if (size == 0)
            return nullptr;
        if (size == 1)
            return &*std::ranges::begin(rArray);
        return &std::ranges::begin(rArray)[tw::Random::Range(0, static_cast<int>(size))];
    }
    // A missing sequence gives nothing.
    template <detail::IndexableSequence R>
    static auto RandomArray(R* rArray) -> decltype(&*std::ranges::begin(*rArray)) {
        return rArray ? RandomArray(*rArray) : nullptr;
    }

    // Distances on the water plane: height is ignored.
    static float PlaneDistance(tw::Vector3 rA, tw::Vector3 rB) {
        float dx = rA.x - rB.x;
        float dz = rA.z - rB.z;
        return std::sqrt(dx * dx + dz * dz);
    }
    static float PlaneSqrMagnitude(tw::Vector3 rA, tw::Vector3 rB) {
        float dx = rB.x - rA.x;
        float dz = rB.z - rA.z;
        return dx * dx + dz * dz;
    }
};

}  // namespace Skerrow
