/*
 * Replaces the global operator new and delete to record the largest single request made while a
 * watch is alive. Every form of new below goes through Allocate or AllocateAligned, which report
 * to Note before asking for memory. The record is global, so it covers all threads, and a second
 * watch would reset the first one's figure.
 */
#include "tests/fuzz/AllocationWatch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace tw::fuzz {

namespace {
std::atomic<bool> gWatching{false};
std::atomic<size_t> gLargest{0};

void Note(size_t n) {
    if (!gWatching.load(std::memory_order_relaxed))
        return;
    size_t seen = gLargest.load(std::memory_order_relaxed);
    // A failed exchange loads the current maximum into seen, so the loop ends once n is stored or
    // another thread has stored at least as much.
    while (n > seen && !gLargest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
    }
}

void* Allocate(size_t n) {
    // Noted before the allocation, so a request too large to satisfy is still recorded.
    Note(n);
    // malloc(0) may return null, but operator new must return a real pointer even for zero bytes.
    if (void* p = std::malloc(n == 0 ? 1 : n))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(size_t n, std::align_val_t a) {
    Note(n);
    size_t align = static_cast<size_t>(a);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at 16 become
    // 32.
    size_t rounded = (n + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded))
        return p;
    throw std::bad_alloc();
}
}  // namespace

AllocationWatch::AllocationWatch() {
    // Cleared before watching starts, so no new request is wiped out.
    gLargest = 0;
    gWatching = true;
}
AllocationWatch::~AllocationWatch() {
    gWatching = false;
}
size_t AllocationWatch::Largest() const {
    return gLargest.load();
}

}  // namespace tw::fuzz

void* operator new(size_t n) {
    return tw::fuzz::Allocate(n);
}
void* operator new[](size_t n) {
    return tw::fuzz::Allocate(n);
}
void* operator new(size_t n, std::align_val_t a) {
    return tw::fuzz::AllocateAligned(n, a);
}
void* operator new[](size_t n, std::align_val_t a) {
    return tw::fuzz::AllocateAligned(n, a);
}
void operator delete(void* p) noexcept {
    // Plain free suits every form of delete, as the memory comes from malloc or aligned_alloc.
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
