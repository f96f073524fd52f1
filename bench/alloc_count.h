#pragma once
// The counts of heap allocations that alloc_counter.h makes, in all and by the thread that makes
// them: included by any file that reads them (alloc_counter.h itself goes in one file only).

#include <atomic>

namespace bench {
inline std::atomic<long> gAllocations{0};
/// This thread's own: what a frame allocates, without the sprite rasteriser's workers.
inline thread_local long tAllocations = 0;
inline long allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}
inline long threadAllocations() {
    return tAllocations;
}
/// Called on every allocation when set (alloc_trace.h records call stacks through it).
inline void (*gOnAllocation)() = nullptr;
inline void count() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tAllocations;
    if (gOnAllocation) gOnAllocation();
}
} // namespace bench
