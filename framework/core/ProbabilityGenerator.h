#pragma once

#include <cstdint>
#include <limits>
#include <ranges>
#include <type_traits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/core/GeneratorEntry.h"
#include "framework/core/IGenerator.h"
#include "framework/core/IGeneratorLimit.h"
#include "framework/core/TRandom.h"

namespace Skerrow {

// Weighted choice over entries with an integer weight. A sequence holds entries, pointers
// or handles to them; the result points to the chosen entry, or is nullptr for nothing.
//
// The draw r lies in [0, total) and an entry of weight p at running sum cum wins for
// cum <= r <= cum + p, both ends closed: a boundary goes to the earlier entry, so two
// entries of weight 1 always give the first. Weights of 0 or less still count in the
// total (a negative weight lowers it) but are never picked.
class ProbabilityGenerator {
  public:
    // The engine's random numbers.
    template <detail::PickableSequence R>
    static detail::EntryPointer<R> DoGenerator(R&& rArray) {
        return Pick(
            rArray, [](int total) { return tw::Random::Range(0, total); }, NoLimit());
    }

    template <detail::PickableSequence R, class G>
    static detail::EntryPointer<R> DoGenerator(R&& rArray, TRandom<G>& rRandom) {
        return Pick(
            rArray, [&](int total) { return rRandom.Range(0, total); }, NoLimit());
    }

    // An entry picked nMax times is passed over once (its count restarts at 0) and its
    // weight is not added to the running sum.
    template <detail::PickableSequence R>
    static detail::EntryPointer<R> DoGeneratorLimit(R&& rArray, int nMax) {
        return Pick(
            rArray, [](int total) { return tw::Random::Range(0, total); }, nMax);
    }

    template <detail::PickableSequence R, class G>
    static detail::EntryPointer<R> DoGenerator(R&& rArray, TRandom<G>& rRandom, int nMax) {
        return Pick(
            rArray, [&](int total) { return rRandom.Range(0, total); }, nMax);
    }

  private:
    struct NoLimit {};

    template <class R, class Draw, class Limit>
    static detail::EntryPointer<R> Pick(R& rArray, Draw draw, Limit limit) {
        constexpr bool kLimited = !std::is_same_v<Limit, NoLimit>;
        using Entry = std::remove_cv_t<std::remove_pointer_t<detail::EntryPointer<R>>>;
        static_assert(std::is_base_of_v<IGenerator, Entry>, "entries must be IGenerator");
        static_assert(!kLimited || std::is_base_of_v<IGeneratorLimit, Entry>,
                      "limited choice needs IGeneratorLimit entries");
        // Null elements are absent entries: no weight, never picked.
        int64_t total = 0;
        for (auto& element : rArray) {
            if (auto* entry = detail::EntryOf(element))
                total += entry->GetProbability();
        }
        if (total < std::numeric_limits<int>::min() || total > std::numeric_limits<int>::max()) {
            tw::Log::Error(
                tw::Format("ProbabilityGenerator: total weight {0} out of range", total));
            return nullptr;
        }
        const int64_t r = draw(static_cast<int>(total));
        int64_t cum = 0;
        for (auto& element : rArray) {
            auto* entry = detail::EntryOf(element);
            if (entry == nullptr)
                continue;
            const int p = entry->GetProbability();
            if (p <= 0)
                continue;
            if constexpr (kLimited) {
                if (entry->GetLimitNum() >= limit) {
                    entry->SetLimitNum(0);
                    continue;
                }
            }
            if (cum <= r && r <= cum + p) {
                if constexpr (kLimited)
                    entry->SetLimitNum(entry->GetLimitNum() + 1);
                return entry;
            }
            cum += p;
        }
        return nullptr;
    }
};

}  // namespace Skerrow
