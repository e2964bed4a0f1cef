// Counts the heap allocations of this test program, to show that the per-frame chunk step
// makes none while the ship stays inside one chunk.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/game/world/ChunkTestSupport.h"

namespace {

std::atomic<long> gAllocations{0};

void* CountedAlloc(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
    return CountedAlloc(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace Game::Tidewend {
namespace {

class WorldChunkGridAllocTest : public Testing::ChunkTest {};

TEST_F(WorldChunkGridAllocTest, TheStepMakesNoAllocationWhileTheShipStaysInOneChunk) {
    struct Case {
        const char* name;
        tw::Vector3 from;
        tw::Vector3 to;  // where the ship then drifts about
    };
    for (const Case& c :
         {Case{"the first block", {0.0f, 0.0f, 0.0f}, {40.0f, 0.0f, -30.0f}},
          Case{"with three chunks frozen", {0.0f, 0.0f, 0.0f}, {250.0f, 0.0f, 10.0f}}}) {
        grid = std::make_unique<WorldChunkGrid>();
        grid->Water = water;
        Step(0.1, c.from);
        Step(0.1, c.to);
        const long before = gAllocations.load();
        for (int frame = 0; frame < 100; ++frame) {
            const float drift = static_cast<float>(frame) * 0.3f;
            grid->RefreshAllChunk(root, c.to + tw::Vector3(drift, 0.0f, drift));
        }
        EXPECT_EQ(gAllocations.load() - before, 0) << c.name;
        // A crossing does allocate (the new chunks are filled), which the counter sees.
        const long crossing = gAllocations.load();
        grid->RefreshAllChunk(root, c.to + tw::Vector3(0.0f, 0.0f, 400.0f));
        EXPECT_GT(gAllocations.load() - crossing, 0) << c.name;
    }
}

}  // namespace
}  // namespace Game::Tidewend
