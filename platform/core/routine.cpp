#include "platform/core/routine.h"

#include <array>
#include <atomic>
#include <new>

namespace eng {

namespace {

constexpr std::size_t kClass = 64;   // frame sizes are rounded up to this
constexpr std::size_t kClasses = 32; // frames up to 2 KB are kept; bigger ones are not

/// Room for the first frames of every size, in the program's own storage: a match has about
/// 3 KB of routine frames alive at its busiest (16 to 18 of 128 bytes, 4 of 192, one of 256),
/// so a routine of a size never started before takes its frame from here rather than the
/// heap. Frames carved from it are kept and handed round like any other.
constexpr std::size_t kRoomBytes = 16 * 1024;
alignas(kClass) unsigned char gRoom[kRoomBytes];
std::atomic<std::size_t> gRoomUsed{0};

bool inRoom(const void* frame) {
    const auto* p = static_cast<const unsigned char*>(frame);
    return p >= gRoom && p < gRoom + kRoomBytes;
}

void* carve(std::size_t bytes) {
    std::size_t used = gRoomUsed.load(std::memory_order_relaxed);
    do {
        if (used + bytes > kRoomBytes) return nullptr;
    } while (!gRoomUsed.compare_exchange_weak(used, used + bytes, std::memory_order_relaxed));
    return gRoom + used;
}

thread_local bool tFreeGone = false; // the thread is ending: frames go straight back

/// The frames handed back, by size class: each free frame holds the next one's address, so
/// handing one back never allocates.
struct FreeFrames {
    struct Free {
        Free* next;
    };
    std::array<Free*, kClasses> lists{};
    ~FreeFrames() {
        tFreeGone = true;
        for (Free* f : lists)
            while (f) {
                Free* next = f->next;
                if (!inRoom(f)) ::operator delete(f);
                f = next;
            }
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
    FreeFrames::Free*& list = tFree.lists[c];
    if (!list) {
        void* frame = carve(c * kClass);
        return frame ? frame : ::operator new(c* kClass);
    }
    FreeFrames::Free* frame = list;
    list = frame->next;
    return frame;
}

void RoutineFrames::give(void* frame, std::size_t size) noexcept {
    const std::size_t c = classOf(size);
    if (c >= kClasses || tFreeGone) {
        if (!inRoom(frame)) ::operator delete(frame);
        return;
    }
    FreeFrames::Free*& list = tFree.lists[c];
    list = ::new (frame) FreeFrames::Free{list};
}

} // namespace eng
