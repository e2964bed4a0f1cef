/*
 * Checks how JobSystem::ParallelFor cuts a count into begin/end ranges and that it returns only
 * when the work is finished. The split cases collect the ranges and compare them with a fixed
 * list; the other tests count how often items were handled. The results are read straight after
 * the call or after joining the calling threads, so they depend on that wait.
 */
#include "engine/core/JobSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace tw::testing {
namespace {

struct SplitCase {
    // Becomes part of the test's name, so it must be unique and made of characters that GoogleTest
    // accepts there.
    const char* name;
    int workers;
    int count;
    std::vector<std::pair<int, int>> parts;  // in part order
};

class JobSystemSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(JobSystemSplitTest, CutsTheRangeIntoFixedContiguousParts) {
    const SplitCase& c = GetParam();
    JobSystem jobs(c.workers);
    std::mutex mutex;
    std::vector<std::pair<int, int>> filled;
    jobs.ParallelFor(c.count, [&](int begin, int end) {
        // Parts may run on several threads at once, and growing a shared vector needs the lock.
        std::lock_guard lock(mutex);
        filled.emplace_back(begin, end);
    });
    // Parts finish in any order. Sorting by begin restores part order.
    std::sort(filled.begin(), filled.end());
    EXPECT_EQ(c.parts, filled);
}

// The bounds follow count * i / workers in whole numbers: 10 items on 3 workers cut at 0, 3, 6 and
// 10, so the last part is the longer one.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobSystemSplitTest,
    ::testing::Values(SplitCase{"OneWorker", 1, 10, {{0, 10}}},
                      SplitCase{"EvenSplit", 4, 8, {{0, 2}, {2, 4}, {4, 6}, {6, 8}}},
                      SplitCase{"UnevenSplit", 3, 10, {{0, 3}, {3, 6}, {6, 10}}},
                      // Fewer items than workers: the empty parts are not called.
                      SplitCase{"FewerItemsThanWorkers", 8, 3, {{0, 1}, {1, 2}, {2, 3}}},
                      SplitCase{"Nothing", 8, 0, {}},
                      // Past the cap the pool keeps eight workers.
                      SplitCase{
                          "ClampedToEight",
                          20,
                          16,
                          {{0, 2}, {2, 4}, {4, 6}, {6, 8}, {8, 10}, {10, 12}, {12, 14}, {14, 16}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JobSystemTest, EveryItemRunsOnceAndTheCallWaitsForAll) {
    JobSystem jobs(8);
    // Plain ints need no lock because ranges don't overlap. An item missed or run twice would end
    // below or above 50.
    std::vector<int> hits(1000, 0);
    for (int round = 0; round < 50; ++round) {
        jobs.ParallelFor(1000, [&](int begin, int end) {
            for (int i = begin; i < end; ++i)
                ++hits[static_cast<size_t>(i)];
        });
    }
    for (int h : hits)
        ASSERT_EQ(50, h);
}

TEST(JobSystemTest, LoopsFromSeveralThreadsTakeTurns) {
    JobSystem jobs(4);
    std::vector<std::vector<int>> results(3, std::vector<int>(500, 0));
    std::vector<std::thread> callers;
    for (size_t t = 0; t < results.size(); ++t) {
        // `t` is captured by value because the loop changes it while the threads run. The rest is
        // captured by reference and outlives them thanks to the joins.
        callers.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round)
                jobs.ParallelFor(500, [&](int begin, int end) {
                    for (int i = begin; i < end; ++i)
                        results[t][static_cast<size_t>(i)] += 1;
                });
        });
    }
    for (auto& c : callers)
        c.join();
    for (const auto& r : results)
        for (int v : r)
            ASSERT_EQ(20, v);
}

TEST(JobSystemTest, ALoopInsideALoopRunsInline) {
    JobSystem jobs(4);
    // Atomic because several outer parts may add at the same moment. Four parts add 10 each,
    // however the inner range is cut. An inner loop that waited for the busy pool could hang here.
    std::atomic<int> inner = 0;
    jobs.ParallelFor(4, [&](int, int) {
        jobs.ParallelFor(10, [&](int begin, int end) { inner += end - begin; });
    });
    EXPECT_EQ(40, inner.load());
}

}  // namespace
}  // namespace tw::testing
