/*
 * Replays each registered fuzz target as a gtest case: first the corpus files from its folder,
 * then 20000 mutated copies drawn from a fixed seed. Building the parameter list calls
 * TargetNames, which registers the targets before a test body looks one up by name. The test
 * ignores what an entry returns; a crash, an escaped exception or one oversized allocation is what
 * fails it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "tests/fuzz/AllocationWatch.h"
#include "tests/fuzz/FuzzRegistry.h"

namespace tw::fuzz {
namespace {

namespace fs = std::filesystem;

// A fixed number of mutations per target, from a fixed seed: the same inputs every run.
constexpr int kMutations = 20000;
constexpr uint32_t kSeed = 0x5EED1234u;
// No single allocation may approach what a forged count could ask for.
constexpr size_t kMaxAllocation = 64u << 20;

std::vector<std::vector<uint8_t>> Corpus(const std::string& target) {
    std::vector<std::vector<uint8_t>> out;
    fs::path dir = fs::path(TW_SOURCE_DIR) / "tests/fuzz/corpus" / target;
    if (!fs::is_directory(dir))
        return out;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        files.push_back(e.path());
    // Directory order is unspecified. Sorting ties each mutation number to the same seed file on
    // every run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::vector<uint8_t> bytes;
        if (FileSystem::ReadAll(f.string(), bytes))
            out.push_back(std::move(bytes));
    }
    return out;
}

// One mutation of the kinds that break positional formats: flips, cuts, inserts, and
// lengths or counts overwritten with extreme values.
std::vector<uint8_t> Mutate(std::vector<uint8_t> in, std::mt19937& rng) {
    // Draws an index in [0, n). Zero is handled apart because n - 1 would wrap to the largest
    // size_t.
    auto pick = [&](size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng);
    };
    switch (rng() % 4) {
        case 0:
            if (!in.empty())
                in[pick(in.size())] ^= static_cast<uint8_t>(1u << (rng() % 8));
            break;
        case 1:
            // The new length runs from 0 to the full size, so a cut may empty the input or leave
            // it whole.
            in.resize(pick(in.size() + 1));
            break;
        case 2: {
            size_t at = pick(in.size() + 1);
            size_t n = 1 + rng() % 8;
            std::vector<uint8_t> bytes(n);
            for (auto& b : bytes)
                b = static_cast<uint8_t>(rng());
            in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin(), bytes.end());
            break;
        }
        default: {
            static const uint32_t lengths[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x01000001u,
                                               0x00010000u, 0x80u,       0xFFu,       0u};
            uint32_t v = lengths[rng() % (sizeof lengths / sizeof lengths[0])];
            size_t at = pick(in.size() + 1);
            // Writes the value low byte first and grows the input where it runs past the end: at 3
            // in a 4-byte input, one byte is overwritten and three are appended.
            for (int i = 0; i < 4; ++i) {
                uint8_t b = static_cast<uint8_t>(v >> (8 * i));
                if (at + i < in.size())
                    in[at + i] = b;
                else
                    in.push_back(b);
            }
            break;
        }
    }
    return in;
}

class FuzzReplayTest : public ::testing::TestWithParam<std::string> {
  protected:
    LogCapture mLog;
};

TEST_P(FuzzReplayTest, TheCorpusAndSeededMutationsRunClean) {
    const FuzzTarget* target = FuzzRegistry::Find(GetParam());
    ASSERT_NE(target, nullptr);
    std::vector<std::vector<uint8_t>> corpus = Corpus(target->name);
    // Must stop here when there are no seeds, since the loop below takes i % corpus.size().
    ASSERT_FALSE(corpus.empty()) << "no seeds in tests/fuzz/corpus/" << target->name;
    AllocationWatch watch;
    for (const auto& seed : corpus)
        target->entry(seed.data(), seed.size());
    std::mt19937 rng(kSeed);
    for (int i = 0; i < kMutations; ++i) {
        // A copy, so the seeds stay intact. With 3 seeds, mutation 4 starts from seed 1.
        std::vector<uint8_t> input = corpus[i % corpus.size()];
        int rounds = 1 + static_cast<int>(rng() % 3);
        for (int k = 0; k < rounds; ++k)
            input = Mutate(std::move(input), rng);
        target->entry(input.data(), input.size());
    }
    EXPECT_LT(watch.Largest(), kMaxAllocation);
}

std::vector<std::string> TargetNames() {
    RegisterAllFuzzTargets();
    std::vector<std::string> names;
    for (const FuzzTarget& t : FuzzRegistry::All())
        names.push_back(t.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // gtest does not accept a dash in a test name, so "binary-reader"
                             // runs as "binary_reader".
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

}  // namespace
}  // namespace tw::fuzz
