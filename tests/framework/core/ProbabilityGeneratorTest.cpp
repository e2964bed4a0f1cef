#include "framework/core/ProbabilityGenerator.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "ScriptedGenerator.h"
#include "engine/core/ScriptedRandom.h"
#include "framework/core/ERandom.h"

namespace Skerrow {
namespace {

struct Entry : IGenerator, IGeneratorLimit {
    explicit Entry(int p) : weight(p) {}
    int GetProbability() const override { return weight; }
    int GetLimitNum() const override { return limit; }
    void SetLimitNum(int v) override { limit = v; }
    int weight;
    int limit = 0;
};

using Seq = std::vector<Entry>;

std::vector<Entry> Make(std::initializer_list<int> weights) {
    std::vector<Entry> out;
    for (int w : weights)
        out.emplace_back(w);
    return out;
}

// The index picked for a draw r in [0, total), or -1 for nothing.
int PickAt(std::vector<Entry>& entries, uint32_t r) {
    TRandom<test::ScriptedGenerator> random;
    random.Impl.Push({r});
    Entry* e = ProbabilityGenerator::DoGenerator(entries, random);
    return e ? static_cast<int>(e - entries.data()) : -1;
}

TEST(ProbabilityGeneratorTest, ClosedIntervalTable) {
    struct Case {
        std::initializer_list<int> weights;
        std::vector<int> picks;  // picked index for r = 0, 1, 2, ... (total - 1)
    };
    const Case cases[] = {
        {{1, 1}, {0, 0}},           {{2, 3}, {0, 0, 0, 1, 1}}, {{2, 2, 2}, {0, 0, 0, 1, 1, 2}},
        {{3, -1, 2}, {0, 0, 0, 0}},  // total 4: the third entry is never reached
        {{0, 4}, {1, 1, 1, 1}},     {{5}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto entries = Make(c.weights);
        for (size_t r = 0; r < c.picks.size(); ++r) {
            EXPECT_EQ(c.picks[r], PickAt(entries, static_cast<uint32_t>(r))) << "r=" << r;
        }
    }
}

TEST(ProbabilityGeneratorTest, FirstWinsOneMoreAndLastOneLess) {
    auto entries = Make({50, 50});
    int wins[2] = {0, 0};
    for (uint32_t r = 0; r < 100; ++r)
        ++wins[PickAt(entries, r)];
    EXPECT_EQ(51, wins[0]);
    EXPECT_EQ(49, wins[1]);
    EXPECT_EQ(0, PickAt(entries, 50));
    EXPECT_EQ(1, PickAt(entries, 51));
}

TEST(ProbabilityGeneratorTest, NothingToPick) {
    TRandom<test::ScriptedGenerator> random;
    Seq empty;
    EXPECT_EQ(nullptr, ProbabilityGenerator::DoGenerator(empty, random));
    auto zeros = Make({0, 0});
    EXPECT_EQ(nullptr, ProbabilityGenerator::DoGenerator(zeros, random));
    EXPECT_EQ(0, random.Impl.Draws());  // a total of 0 gives r = 0 without a draw

    // A negative weight lowers the total below 0: r in [total + 1, 0].
    auto negative = Make({2, -5});
    EXPECT_EQ(0, PickAt(negative, 0));   // r = 0
    EXPECT_EQ(-1, PickAt(negative, 1));  // r = -1
}

TEST(ProbabilityGeneratorTest, EngineRandomDrawsBelowTheTotal) {
    auto entries = Make({50, 50});
    tw::ScriptedRandom script;
    script.PushUInts({50, 51});
    EXPECT_EQ(&entries[0], ProbabilityGenerator::DoGenerator(entries));
    EXPECT_EQ(&entries[1], ProbabilityGenerator::DoGenerator(entries));

    auto zeros = Make({0, 0});
    uint64_t before = tw::Random::DrawCount();
    EXPECT_EQ(nullptr, ProbabilityGenerator::DoGenerator(zeros));
    EXPECT_EQ(before, tw::Random::DrawCount());
    EXPECT_EQ(0, script.Missing());
}

TEST(ProbabilityGeneratorTest, SequencesOfPointersAndHandles) {
    Entry a(1), b(3);
    std::vector<Entry*> raw{nullptr, &a, &b};  // a null element is an absent entry
    TRandom<test::ScriptedGenerator> random;
    random.Impl.Push({2, 5});
    EXPECT_EQ(&b, ProbabilityGenerator::DoGenerator(raw, random));  // total 4, r = 2

    std::vector<std::shared_ptr<const Entry>> shared{std::make_shared<const Entry>(2)};
    const Entry* picked = ProbabilityGenerator::DoGenerator(shared, random);
    EXPECT_EQ(shared[0].get(), picked);

    // A temporary sequence of pointers is fine: the result points outside it.
    EXPECT_EQ(&a, ProbabilityGenerator::DoGenerator(std::vector<Entry*>{&a}, random));
}

TEST(ProbabilityGeneratorTest, TotalBeyond32BitsGivesNothing) {
    tw::LogCapture log;
    auto entries = Make({INT_MAX, 1});
    TRandom<test::ScriptedGenerator> random;
    EXPECT_EQ(nullptr, ProbabilityGenerator::DoGenerator(entries, random));
    EXPECT_TRUE(log.Contains(tw::LogLevel::Error,
                             "ProbabilityGenerator: total weight 2147483648 out of range"));
    EXPECT_EQ(0, random.Impl.Draws());
}

TEST(ProbabilityGeneratorTest, LimitedChoiceSkipsAndResetsWornEntries) {
    auto entries = Make({2, 2});
    TRandom<test::ScriptedGenerator> random;
    random.Impl.Push({0, 0, 3, 0});

    // r = 0: the first entry wins and counts the pick.
    EXPECT_EQ(&entries[0], ProbabilityGenerator::DoGenerator(entries, random, 1));
    EXPECT_EQ(1, entries[0].limit);

    // r = 0 again: the first is worn (reset, weight not added), the second starts at 0.
    EXPECT_EQ(&entries[1], ProbabilityGenerator::DoGenerator(entries, random, 1));
    EXPECT_EQ(0, entries[0].limit);
    EXPECT_EQ(1, entries[1].limit);

    // r = 3 lies beyond the eligible entries: nothing; the second is reset on the way.
    EXPECT_EQ(nullptr, ProbabilityGenerator::DoGenerator(entries, random, 1));
    EXPECT_EQ(0, entries[1].limit);

    // A non-positive weight is skipped before its count is looked at.
    auto withZero = Make({0, 1});
    withZero[0].limit = 9;
    EXPECT_EQ(&withZero[1], ProbabilityGenerator::DoGenerator(withZero, random, 1));
    EXPECT_EQ(9, withZero[0].limit);

    tw::ScriptedRandom script;
    script.PushUInts({1});
    auto engine = Make({1, 5});
    EXPECT_EQ(&engine[0], ProbabilityGenerator::DoGeneratorLimit(engine, 2));
    EXPECT_EQ(1, engine[0].limit);
}

}  // namespace
}  // namespace Skerrow
