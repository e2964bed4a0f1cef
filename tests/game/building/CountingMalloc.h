#pragma once

// Counts every heap allocation of the program that includes this (operator new and the
// physics library both end in malloc) while gCounting is set. It replaces malloc itself, so
// include it in one source file of a program only. The sanitizer build keeps its own.
#include <atomic>
#include <cstddef>

#if !defined(__SANITIZE_ADDRESS__)
#define TW_COUNT_MALLOC 1
#endif

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

[[maybe_unused]] void Note() {
    if (gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

#if defined(TW_COUNT_MALLOC)
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) noexcept {
    Note();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
    Note();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) noexcept {
    Note();
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) noexcept {
    Note();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) noexcept {
    Note();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    Note();
    *out = __libc_memalign(alignment, size);
    return *out != nullptr ? 0 : 12;
}
}
#endif
