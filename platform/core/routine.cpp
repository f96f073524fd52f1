#include "platform/core/routine.h"

#include <array>
#include <new>
#include <vector>

namespace eng {

namespace {

constexpr std::size_t kClass = 64;   // frame sizes are rounded up to this
constexpr std::size_t kClasses = 32; // frames up to 2 KB are kept; bigger ones are not

thread_local bool tFreeGone = false; // the thread is ending: frames go straight back

/// The frames handed back, by size class.
struct FreeFrames {
    std::array<std::vector<void*>, kClasses> lists;
    ~FreeFrames() {
        tFreeGone = true;
        for (auto& list : lists)
            for (void* frame : list) ::operator delete(frame);
    }
};

thread_local FreeFrames tFree;

std::size_t classOf(std::size_t size) {
    return (size + kClass - 1) / kClass;
}

} // namespace

void* RoutineFrames::take(std::size_t size) {
    const std::size_t c = classOf(size);
    if (c >= kClasses) return ::operator new(size);
    auto& list = tFree.lists[c];
    if (list.empty()) return ::operator new(c* kClass);
    void* frame = list.back();
    list.pop_back();
    return frame;
}

void RoutineFrames::give(void* frame, std::size_t size) noexcept {
    const std::size_t c = classOf(size);
    if (c >= kClasses || tFreeGone) return ::operator delete(frame);
    auto& list = tFree.lists[c];
    try {
        list.push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

} // namespace eng
