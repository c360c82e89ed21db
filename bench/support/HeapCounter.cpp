/*
 * Replaces the global operator new so that each call adds to a count and a byte total before
 * malloc runs; the deletes subtract nothing, so the readers return running totals, not live
 * memory.
 */
#include "bench/support/HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> allocations{0};
std::atomic<long long> bytes{0};
} // namespace

namespace gloamwick::bench {
long long HeapAllocations() {
    return allocations.load(std::memory_order_relaxed);
}
long long HeapBytes() {
    return bytes.load(std::memory_order_relaxed);
}
} // namespace gloamwick::bench

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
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
